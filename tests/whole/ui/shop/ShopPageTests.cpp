/*
 * Drives the shop page and the windows behind it in a running game with its own server, and checks
 * what the player sees, holds and is charged. The InShop fixture takes the player to a stage,
 * opens the page and scrolls it; a case then taps buttons by path, runs game time until a state is
 * reached, and reads the result from the shared managers. Where a case sets state by hand, the
 * game's side and the server's ledger are separate, so both are written when the server has to
 * agree. LedgerDifferences then compares the two at the end of many cases. Steps that depend on
 * timing, such as closing a window before an answer, rely on no game time running between them.
 */
#include <doctest/doctest.h>

#include <functional>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/HangarTypes.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/rules/BoxDraw.h"
#include "data/shop/ShopEpicAwardData.h"
#include "engine/animation/skeleton/Skeleton.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/HangarRequests.h"
#include "game/session/MenuMarks.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/journey/Playthrough.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "support/ui/WindowCheck.h"
#include "tables/Weapon.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_ChestRate_Popup.h"
#include "ui/shop/UI_MainShop_ChestEquip_Claim.h"
#include "ui/shop/UI_OpenChest.h"
#include "ui/shop/UI_Tips_MainShop_EpicChest.h"
#include "ui/shop/UI_WishingBottle.h"
#include "ui/shop/offers/SpecialGifts.h"
#include "ui/shop/offers/StageGiftCard.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The shop page, with the chests that the equipment menu brings.
struct InShop : InHangar {
    // Stage, gems and flags are put in place before the page opens, because the page decides from
    // them what it shows, such as the hourly gem shop that is absent at stage 1 and present at
    // stage 2. The run afterwards lets the page settle before a test scrolls or taps. A test that
    // opens the shop again within one game removes the earlier page first.
    void OpenShop(int stage, int gems) {
        ReachStage(stage);
        GiveGems(gems);
        // Set for every test that comes through here, so a test that needs the time before the
        // equipment menu has to clear it after this call, not before.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
        Manager<PersonFields>().IsHaveShowSpecialKAC = true;
        page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
        game.RunSeconds(1.5);
    }

    // The section is one of the page's PageShopIndex values; the second argument of the scroll is
    // an extra offset within it, zero here, which the lucky epic box test raises to 500 and 900 to
    // reach further down. The short run lets the moved layout take effect before a tap looks for
    // its button.
    void ScrollTo(int section) {
        page->ScrollToItemImmediately(section, 0.f);
        game.RunSeconds(0.2);
    }

    /// The shop at the obsidian chest, whose perfect chest comes at the tenth opening, `opened` of them done.
    void ShowObsidianChestWithPerfectDue(int opened) {
        // The page opens first and the three fields are written afterwards, so that opening it
        // cannot replace them with the player's own progress.
        OpenShop(2, 0);
        PersonFields& fields = Manager<PersonFields>();
        fields.mEpicChest = true;
        fields.mEpicChestNumber = 10;
        fields.mCurrentBoxChestNumber = opened;
        // The page has already drawn itself from the earlier values and has to be told to draw the
        // progress anew. The count left is the target less the openings: with 1 of 10 done it
        // reads 9, and with 10 of 10 the perfect chest is due.
        page->ShowEpicBoxProgress();
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    }

    /// Taps the obsidian chest free, its last free chest long ago, and waits for the chest's window.
    void TapFreeObsidianChest() {
        // Timestamps here count milliseconds, so 1 lies at the very start of the epoch and the
        // chest's waiting time has long run out, whatever its length.
        Manager<DailyAllowances>().mLastLegendBoxAdTimestamp = 1;
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        // The page brings its buttons up to date on its own tick, not at the change of the
        // timestamp. Without this wait the free button could still be hidden when the next line
        // requires it.
        game.RunSeconds(1.2);
        REQUIRE(playthrough::IsReachable("Page_Shop/Btn_Free_O"));
        game.Tap("Page_Shop/Btn_Free_O");
        game.WaitFor(UI_OpenChest::kName);
    }

    /// Buys a golden chest for gems, and gives its panel once the piece shows.
    Handle<OpenOnceSAComponent> BuyGoldenChest() {
        // The player must hold the gems for it: the first golden chest costs 60. The panel stays
        // in use for a repeat from the same window, so a caller may keep the handle until the
        // window closes, when it turns false.
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        game.Tap("Page_Shop/Btn_Gem_G");
        game.WaitFor(UI_OpenChest::kName);
        const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
        // By the time the piece shows, the server's answer has been booked, so a caller can count
        // pieces and gems at once without a wait of its own.
        REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
        return once;
    }

    /// Buys ten obsidian chests for gems, and gives their panel as it opens.
    Handle<OpenTenSAComponent> BuyTenObsidianChests() {
        // Unlike the single chest, this returns before the cards have flown and perhaps before the
        // server has answered. A caller has to wait for the pieces or for a button of the panel
        // before it checks the purchase.
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        game.Tap("Page_Shop/Btn_Gem_Ox10");
        game.WaitFor(UI_OpenChest::kName);
        const Handle<OpenTenSAComponent> ten = UI_Manager::Find<UI_OpenChest>()->Ten();
        REQUIRE(ten);
        return ten;
    }

    /// The first chest's lesson run to the shop's free chest in the menu, behind `link`; gives the pieces then held.
    size_t LeadToFirstChest(FaultyLink& link) {
        // The menu has to stand before its flags are changed and its announcement is taken away.
        // The order after that matters too: the link is in place before the chest is asked for, so
        // that the caller can arm a fault for that request by its number.
        REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
        ReachStage(1);
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        // Cleared, this flag says that the lesson's chest is still to be opened; opening it sets
        // the flag, and the tests read it to tell whether the lesson is over.
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = false;
        StandBehind(link);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_Main_SkillEquip_Unlock");
        game.RunSeconds(0.5);
        // Counted before the chest is opened, so that one more piece than this means that the
        // lesson's chest was booked once.
        const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
        UI_TutorManager::GetInstance()->RunTutorWithName("OpenBox");
        game.RunSeconds(0.5);
        game.Tap("UI_MainMenu/Icon1");
        game.RunSeconds(2);
        return pieces;
    }

    // Empty until OpenShop or a test opens the page. A handle does not keep its window alive:
    // after a relaunch or a removal the page has to be opened and stored again before it is used.
    Handle<Page_ShopSAComponent> page;
    /// Windows that a tap asked for and the content lacks.
    LogWatch missing{"No window"};
};

}  // namespace

TEST_CASE_FIXTURE(InShop, "at 12.5 idle gold a minute the third gold pack gives 56000 gold for its gems") {
    // The tenth stage brings 750 gold an hour.
    OpenShop(9, 300);
    // Packs are counted from zero, so 2 is the third pack and matches the button named
    // Btn_BuyCoin_2 below.
    CHECK(page->GetGoldCount(2) == 56000);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_CoinGroup);
    game.Tap("Page_Shop/Btn_BuyCoin_2");
    // Nothing is bought before the question is answered yes.
    game.WaitFor("UI_Tips_SpendGem/Btn_Confirm");
    CHECK(Running<Wallet>().DiamondCount() == gems);
    game.Tap("UI_Tips_SpendGem/Btn_Confirm");
    // The wait ends at the exact sum, not at any rise, so gold of another amount fails here. The
    // sum is checked again after a further second, which would show a second credit for the same
    // purchase.
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + 56000; }, 10));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() == gold + 56000);
    // The 300 gems given cover the price of 220 and leave 80, so the purchase is not held back for
    // want of gems.
    CHECK(Running<Wallet>().DiamondCount() == gems - 220);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "past stage 6 with no wish, ten golden chests open the wishing bottle and send nothing; with "
                  "a wish they are bought once") {
    // The 2000 gems are far more than the ten chests cost. When nothing is bought at the first
    // tap, the missing wish is the reason and not the price.
    OpenShop(7, 2000);
    // Pictures marked this way are kept only when the environment variable is set; they do not
    // take part in the checks.
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ShopPage");
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    game.RunSeconds(2);
    CHECK(game.IsOpen("UI_WishingBottle"));
    CHECK_FALSE(game.IsOpen(UI_OpenChest::kName));
    // Unchanged gems, no chest window and a ledger that agrees together show that the tap ended at
    // the bottle and no purchase was made on either side.
    CHECK(Running<Wallet>().DiamondCount() == gems);
    CheckNoDifferences(LedgerDifferences());
    UI_Manager::GetInstance()->RemoveWindowByName("UI_WishingBottle");

    // A wish is held as one number: the piece's type index times 1000 plus its row, here row 3 of
    // the weapons. The wishing bottle's tests rebuild the same number from mDataTypeIndex_ and
    // mDataIndex_.
    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + 3;
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 10; }, 10));
    game.RunSeconds(1);
    // Ten at once cost 540 where ten single chests at 60 would cost 600. A purchase made twice,
    // once for the refused tap and once for this one, would take 1080.
    CHECK(Running<Wallet>().DiamondCount() == gems - 540);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "past stage 6 with no wish, the free golden chest on a video ticket opens the wishing bottle, and "
                  "without a ticket plays its video and opens the chest") {
    OpenShop(7, 0);
    Manager<DailyAllowances>().mLastGoldBoxAdTimestamp = 1;
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.RunSeconds(1.2);
    REQUIRE(playthrough::IsReachable("Page_Shop/Btn_Free_G"));
    // Given only after the free button is in reach, so the button is shown because the time has
    // run out and the ticket decides just what the tap does.
    NewPlayer::Give(ItemType::eMovieTicket, 1);
    game.Tap("Page_Shop/Btn_Free_G");
    game.RunSeconds(1);
    CHECK(game.IsOpen("UI_WishingBottle"));
    // The ticket must outlast a tap that ends at the wishing bottle, since no chest was opened for
    // it.
    CHECK(Running<Storage>().GetMovieTicketCount() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_WishingBottle");
    game.RunSeconds(0.5);

    // The count is emptied in place, which leaves the ticket's entry in the storage with none of
    // it held. The entry is there because the test gave a ticket above.
    Running<Storage>().GetStorageItemByType(ItemType::eMovieTicket)->mCount_ = 0;
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    game.Tap("Page_Shop/Btn_Free_G");
    game.RunSeconds(1);
    // The wish is still missing here, yet the bottle must not come: without a ticket the tap leads
    // to the video. The two events fired next report the video as shown and then as finished, in
    // the order in which the game would hear them.
    CHECK_FALSE(game.IsOpen("UI_WishingBottle"));
    (*KeloSdkListener::OnAdEvent)(KeloSdk::AdEventType::RewardAdShown, 0, "freevideo", 0);
    (*KeloSdkListener::OnAdEvent)(KeloSdk::AdEventType::RewardAdShowFinished, 0, "freevideo", 0);
    game.WaitFor(UI_OpenChest::kName);
    CHECK(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1; }, 10));
}

TEST_CASE_FIXTURE(InShop, "the chests as a player meets them are finished: no button lies over a chest") {
    OpenShop(2, 0);
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    // The check walks the page's whole tree and returns one text for each fault found. An empty
    // list is a pass, and the joined texts name every fault at once when it is not.
    const std::vector<std::string> faults = WindowFaults(page->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

TEST_CASE_FIXTURE(InShop, "a golden chest for gems shows its piece, and the same chest again costs ten gems less") {
    OpenShop(2, 500);
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    const Handle<OpenOnceSAComponent> once = BuyGoldenChest();
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 60);
    // CostCount already speaks of the next purchase: the first chest took 60 gems, and the same
    // one again is offered for 50.
    CHECK(once->CostCount() == 50);
    const Screenshot shot;
    shot.Keep("OpenChest");
    // Its backdrop hides the shop: nothing of the tabs, the offers or the top bar shows through at its sides. The
    // piece stands on a lit band, not on bare black.
    CHECK(shot.Unlike({Vec2(40, 40), Vec2(40, 300), Vec2(680, 1200), Vec2(680, 1260)}, "#0B1026") == "");
    CHECK_FALSE(shot.Shows(Vec2(40, 760), "#0B1026"));
    CHECK(game.Read("UI_OpenChest/Btn_BuyAgain/Label") == Localizer::Get("OpenChest_Open"));

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    // The bag is waited for before the reveal, because the panel is the same one as before and its
    // revealed state does not tell the second piece from the first.
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    // The two purchases together: 60 for the first and 50 for the repeat.
    CHECK(Running<Wallet>().DiamondCount() == gems - 110);
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "a chest bought again keeps its piece and its price when its window closes before the answer") {
    OpenShop(2, 500);
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    const Handle<OpenOnceSAComponent> once = BuyGoldenChest();

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    // Shows that the repeat has been asked for and not yet answered. If the answer had already
    // come here, closing the window next would no longer test what the name of the case says.
    REQUIRE(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    UI_Manager::Find<UI_OpenChest>()->Close();
    // The piece has to be booked although the panel that asked for it has gone, so the booking may
    // not depend on that panel being alive when the answer comes.
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    // The handle turning false proves that the panel was really destroyed, not just hidden, while
    // the purchase went through.
    CHECK_FALSE(once);
    CHECK(Running<Wallet>().DiamondCount() == gems - 110);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

// Follows two lessons through the menu: the first leads to the shop's free chest, and the second
// starts while the chest's window is open and leads to the equipment page. The piece from the
// first is the one that the second has to end up equipping.
TEST_CASE_FIXTURE(InShop, "the first chest's lesson opens the free obsidian chest, and the next one wears its piece") {
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    ReachStage(1);
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = false;
    game.RunSeconds(1);
    // The chest's announcement comes first, and goes at the player's tap.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Main_SkillEquip_Unlock");
    game.RunSeconds(0.5);
    UI_TutorManager::GetInstance()->RunTutorWithName("OpenBox");
    game.RunSeconds(0.5);
    game.Tap("UI_MainMenu/Icon1");
    game.RunSeconds(2);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MenuShopPage");
    // Here the shop is a page inside the menu, opened with the menu's icon, so its buttons are
    // found under UI_MainMenu and not under Page_Shop as when the page is opened by itself.
    game.Tap("UI_MainMenu/Btn_Free_O");
    game.WaitFor(UI_OpenChest::kName);
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(Manager<TutorialFlags>().mOpenTreasureBoxTag_);
    // The newest piece is at the end of the list. The pointer is kept, so the check at the end
    // asks this very object whether it was equipped, whatever the order of the list is by then.
    const auto piece = Running<EquipmentBag>().mAllEquipmentsList_.back();

    // The second lesson starts by itself after the reveal. The window is not left before it runs,
    // as its steps begin here.
    REQUIRE(game.RunUntil([] { return UI_TutorManager::GetInstance()->IsTutoring(); }, 5));
    game.RunSeconds(0.5);
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(0.5);
    game.Tap("UI_MainMenu/Icon2");
    game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MenuEquipPage");
    game.Tap("UI_MainMenu/Cell 0 to 4/P0/EquipItem");
    game.WaitFor("UI_Equip_Popup/Btn_Equip");
    game.RunSeconds(0.5);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    // The lesson's end is waited for before the piece is looked at, since equipping goes through
    // the server's answer and the lesson's last step.
    REQUIRE(game.RunUntil([] { return !UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
    CHECK(piece->mEquiped_);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "the first chest's lesson whose answer the link lost once the server had opened the chest is "
                  "over: its piece is the player's, and the shop no longer offers the lesson's chest") {
    FaultyLink link;
    const size_t pieces = LeadToFirstChest(link);
    // Requests are numbered from zero, so the count so far is the number of the next one: after 7
    // requests, numbers 0 to 6 are used and the fault is set for 7. It is armed directly before
    // the tap, because another request in between would take that number.
    link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    game.Tap("UI_MainMenu/Btn_Free_O");
    // The answer's time-out, the link made anew, and the fetch of what the player holds.
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1; }, 40));
    game.RunSeconds(2);
    // Without this a chest that went through with no fault at all would pass the other checks.
    REQUIRE(link.Counts().struck);
    CHECK_FALSE(game.IsOpen(UI_OpenChest::kName));
    // Before, the lesson came back at each return to the menu, and its chest was refused as opened.
    CHECK(Manager<TutorialFlags>().mOpenTreasureBoxTag_);
    CHECK_FALSE(playthrough::IsReachable("UI_MainMenu/Btn_Free_O"));
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    CheckNoDifferences(LedgerDifferences());
    // The lost answer and the broken link are wanted here, and the errors that they log are not to
    // count against the test.
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(InShop,
                  "a return to the menu before the record fetched after the lost answer of the first chest has come "
                  "does not lead to the chest again, which the server opened") {
    FaultyLink link;
    const size_t pieces = LeadToFirstChest(link);
    // Kept, because later faults are placed relative to this request: the chest's is `chest`, the
    // new login's is `chest + 1` and the record's is `chest + 2`.
    const int chest = link.Counts().requests;
    link.Arm(FaultyLink::Fault::eDropAnswer, chest);
    game.Tap("UI_MainMenu/Btn_Free_O");
    REQUIRE(game.RunUntil([&] { return link.Counts().struck; }, 5));
    // The new link logs in first; the record's request follows, and its answer is held.
    link.Arm(FaultyLink::Fault::eDelay, chest + 2);
    // Two harmed requests are the dropped answer and the held one. From here until the delay ends,
    // the server has opened the chest and the game does not know it yet, which is the moment that
    // the case needs.
    REQUIRE(game.RunUntil([&] { return link.Counts().harmed.size() == 2; }, 40));
    // The menu is loaded while the record is still on its way, so its entry runs with the old
    // flags.
    Scenes::Load(SceneTransitions::kMenuScene);
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    // Proves that the record has not arrived by the time the menu stands. If it had, the menu
    // would already know of the chest and the checks below would show nothing.
    REQUIRE(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces);
    // The menu's entry announces the chest, whose close would lead to it.
    game.RunSeconds(12);
    // The held answer has come during the wait, and the chest's piece arrives through the fetched
    // record. One piece more, not two, shows that the chest was not asked for again.
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    CHECK(Manager<TutorialFlags>().mOpenTreasureBoxTag_);
    CHECK(playthrough::Tutoring().empty());
    CHECK_FALSE(game.IsOpen("UI_Main_SkillEquip_Unlock"));
    CheckNoDifferences(LedgerDifferences());
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(InShop,
                  "the free obsidian chest starts its clock at the server's answer, though its window goes early") {
    OpenShop(2, 0);
    // With the lesson's chest marked as opened, the timer alone decides whether the chest is free,
    // so the button's state below speaks of the clock.
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    TapFreeObsidianChest();
    // Gone before its piece shows, as with a scene that changes under it.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_OpenChest::kName, true);
    // The window went before the piece was revealed, so a clock that started at the reveal or at
    // the window's close would leave the free button in reach here.
    game.RunSeconds(1.5);
    CHECK_FALSE(playthrough::IsReachable("Page_Shop/Btn_Free_O"));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(
    InShop, "before the equipment menu, the chest's lesson does not keep the obsidian chest free after its timer's") {
    OpenShop(2, 0);
    // The lesson's free chest waits for the equipment menu; until then only the timer makes the chest free.
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = false;
    // Cleared together with the flag above, after OpenShop had set that one. Together they give a
    // player whose lesson is still to come but may not start yet.
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = false;
    TapFreeObsidianChest();
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    UI_Manager::Find<UI_OpenChest>()->Close();
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1.5);
    // The server's timer runs now: a second free chest would be refused.
    CHECK_FALSE(playthrough::IsReachable("Page_Shop/Btn_Free_O"));
    CHECK(page->Text_TMP_Countdown_O->GetNode().IsActive());
    // A chest that the timer made free does not use up the lesson's chest, so the flag must stay
    // cleared for the lesson that comes with the equipment menu.
    CHECK_FALSE(Manager<TutorialFlags>().mOpenTreasureBoxTag_);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "both month cards bought bring a free obsidian chest that opens, and one more on the next day") {
    OpenShop(2, 0);
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    PlaneTcpOp::UpdateTeachVars();
    // The chest's own timer runs: only the cards can make it free.
    Manager<DailyAllowances>().mLastLegendBoxAdTimestamp = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
    // Looks at the page as a player would: it scrolls back to the chests, since purchases and
    // relaunches move the view, and lets the page's tick bring the button up to date before it
    // asks.
    const auto isOffered = [&] {
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        game.RunSeconds(1.2);
        return playthrough::IsReachable("Page_Shop/Btn_Free_O");
    };
    // Waits until the window has gone, as the next look at the shop's button would otherwise meet
    // the chest's window lying over it.
    const auto openIt = [&] {
        game.Tap("Page_Shop/Btn_Free_O");
        game.WaitFor(UI_OpenChest::kName);
        const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
        REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
        UI_Manager::Find<UI_OpenChest>()->Close();
        game.WaitUntilGone(UI_OpenChest::kName);
    };
    // Starts the game anew, so what it shows afterwards comes from what was kept and from the
    // server, not from memory. The old page went with the old run, which is why the page is opened
    // and stored again.
    const auto launchAgainAtTheShop = [&] {
        game.Relaunch();
        REQUIRE(
            game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
        page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
        // What the menu shows on a return, one window after another, is put away until five seconds bring none.
        constexpr int kQuietFrames = 300;
        // Returns true when there was nothing to put away. The menu and the shop are spared, since
        // the one carries the scene and the other is under test.
        const auto putAway = [&] {
            bool none = true;
            for (const std::string& window : game.OpenWindows()) {
                if (window == "UI_MainMenu" || window == "Page_Shop") continue;
                UI_Manager::GetInstance()->RemoveWindowByName(window);
                none = false;
            }
            return none;
        };
        // Counts quiet frames in a row: a window that turns up at the 200th sets the count back to
        // zero, and the wait ends at the 301st without one. A single look would not do, because a
        // window may be opened only after the one before it has closed.
        int quietFrames = 0;
        REQUIRE(game.RunUntil([&] { return (quietFrames = putAway() ? quietFrames + 1 : 0) > kQuietFrames; }, 30));
    };
    // The starting point: the chest's own timer runs and no card is held. When the chest is free
    // later, the cards have made it so.
    REQUIRE_FALSE(isOffered());

    REQUIRE(UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLoyaltyCard));
    game.RunSeconds(1.5);
    BuyThroughStore(game, "UI_Exciting_Activities/Btn_Buy_Lit");
    REQUIRE(game.RunUntil([] { return Manager<MonthCards>().IsDiscountCardVip(); }, 20));
    game.RunSeconds(1);
    BuyThroughStore(game, "UI_Exciting_Activities/Btn_Buy_Pro");
    REQUIRE(game.RunUntil([] { return Manager<MonthCards>().IsSuperMonthCard(); }, 20));
    game.RunSeconds(1);
    // Pop-ups left by the two purchases go first and the activities' window after them, so that
    // nothing lies over the shop when its button is looked for.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Exciting_Activities::NAME);
    game.RunSeconds(0.5);

    REQUIRE(isOffered());
    openIt();
    CHECK_FALSE(isOffered());
    // The day's chest must stay taken over a new start; a mark held only in memory would offer it
    // again here.
    launchAgainAtTheShop();
    CHECK_FALSE(isOffered());

    // The clock moves between two runs of the game, so the next start logs in on the following
    // day.
    game.Clock().Advance(std::chrono::hours(24));
    launchAgainAtTheShop();
    REQUIRE(isOffered());
    openIt();
    CHECK_FALSE(isOffered());
    CheckNoDifferences(LedgerDifferences());
}

// Needs a player only for the game's texts; no page is opened, as the function is asked directly.
TEST_CASE("a countdown shows its two largest units, and says that time is running out") {
    NewPlayer game;
    struct Case {
        int seconds;
        std::string shown;
    };
    // A unit is dropped when it is zero, and a smaller one does not take its place: 3630 seconds
    // are 1 h, not 1 h 30 s, because the minutes between them are zero. In the same way 90001
    // seconds give 1 d 1 h and lose the last second.
    for (const Case& c : {Case{86400 + 3600 + 1, "1\u00A0d\u00A01\u00A0h"}, Case{86400, "1\u00A0d"},
                          Case{3600 + 60 + 1, "1\u00A0h\u00A01\u00A0min"}, Case{3600 + 30, "1\u00A0h"},
                          Case{61, "1\u00A0min\u00A01\u00A0s"}, Case{120, "2\u00A0min"}, Case{59, "59\u00A0s"}}) {
        CAPTURE(c.seconds);
        CHECK(Page_ShopSAComponent::GetTimeStr(c.seconds) == Format(Tips::GetShowText(27), c.shown));
    }
}

TEST_CASE_FIXTURE(InShop, "the obsidian chest counts down to its epic piece") {
    OpenShop(1, 0);
    struct Case {
        int done;
        bool tips1;
        bool tips2;
    };
    // The ninth opening is the turning point. Up to 8 the first line counts down, at 9 the second
    // says that the next chest is the one, and at 10 neither shows. With 8 done the counter reads
    // 1, which is 9 less 8.
    for (const Case c : {Case{0, true, false}, Case{8, true, false}, Case{9, false, true}, Case{10, false, false}}) {
        CAPTURE(c.done);
        Manager<BoxLuck>().mLuckyDrawDoTimes_ = c.done;
        page->CheckLegendMustEpicText();
        CHECK(page->Text_ObsidianChestx1_Tips1->GetNode().IsActiveSelf() == c.tips1);
        CHECK(page->Text_ObsidianChestx1_Tips2->IsActiveSelf() == c.tips2);
        if (c.done == 8)
            CHECK(page->Text_ObsidianChestx1_Tips1->GetText() == Format(Localizer::Get("Shop_PurpleIn"), 1));
    }
}

TEST_CASE_FIXTURE(InShop, "the count to the perfect chest reads at full size, inside the obsidian chest's panel") {
    ShowObsidianChestWithPerfectDue(1);
    const Text& tips = *page->Text_MythicalBox_Tips;
    REQUIRE(tips.GetNode().IsActive());
    // One opening of ten is done, so nine remain.
    CHECK(tips.GetText() == Format(Localizer::Get("Shop_PerfectIn"), 9));
    CHECK(tips.Layout().fontSize >= 22);
    CHECK_FALSE(tips.Overflows());
    const Rect panel = page->ObsidianChest->GetComponent<UiRect>()->ScreenRect();
    // Lines that are switched off are passed over, since their place on the screen does not matter
    // to the player. Screen coordinates grow upwards, so y is the lower edge: a line below the
    // panel's own y would hang out of it.
    for (const Handle<Node>& line : page->ObsidianChest->FindDescendant("Tips")->Children()) {
        if (!line->IsActive()) continue;
        CAPTURE(line->Name());
        CHECK(line->GetComponent<UiRect>()->ScreenRect().y >= panel.y);
    }
    const std::vector<std::string> faults = WindowFaults(page->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

TEST_CASE_FIXTURE(InShop,
                  "the obsidian chest stirs while its openings count towards the perfect chest, and glows once "
                  "that is due") {
    ShowObsidianChestWithPerfectDue(3);
    const Handle<engine::Skeleton> chest = page->SkeletonView_MythicalBox;
    REQUIRE(chest);
    CHECK(chest->CurrentClip() == "box6");
    // It loops, through a purchase's refresh too.
    game.RunSeconds(3);
    // A purchase makes the page draw the progress again. The loop has to go on through that, so
    // the same clip is expected and it must not count as complete, as a clip played once would.
    page->ShowEpicBoxProgress();
    CHECK(chest->CurrentClip() == "box6");
    CHECK_FALSE(chest->IsComplete());

    // The count reaches its target of 10, and the next drawing has to change the clip from the
    // stirring one to the glowing one.
    Manager<PersonFields>().mCurrentBoxChestNumber = 10;
    page->ShowEpicBoxProgress();
    game.RunSeconds(3);
    CHECK(chest->CurrentClip() == "box11");
    CHECK_FALSE(chest->IsComplete());
    Screenshot().Keep("Shop_PerfectChestDue");
}

TEST_CASE_FIXTURE(InShop, "in every language the obsidian chest's counters read at full size within their lines") {
    // None opened leaves ten to go, the largest number that this counter shows and with two digits
    // the widest.
    ShowObsidianChestWithPerfectDue(0);
    // Opened only for the label inside it; no chest is bought, and the label is switched on by
    // hand below because text that is not active has no layout to measure.
    const auto chest = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
    REQUIRE(chest);
    const Handle<Node> epicIn = chest->GetNode().FindDescendant("Text_Epic_Tips1");
    REQUIRE(epicIn);
    epicIn->SetActive(true);
    struct Counter {
        Text& label;
        std::string_view key;
        int most;
    };
    // The most that each can count: nine openings to the sure epic, ten obsidian chests to the perfect one.
    const Counter counters[] = {{*page->Text_ObsidianChestx1_Tips1, "Shop_PurpleIn", 9},
                                {*page->Text_MythicalBox_Tips, "Shop_PerfectIn", 10},
                                {*epicIn->GetComponent<Text>(), "OpenChest_EpicIn", 9}};
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        for (const Counter& counter : counters) {
            CAPTURE(counter.key);
            REQUIRE(counter.label.GetNode().IsActive());
            // Written anew for each language after the switch, with the largest number that the
            // label can show, so the widest text of that language is the one measured.
            counter.label.SetText(Format(Localizer::Get(counter.key), counter.most));
            CAPTURE(counter.label.GetText());
            CHECK(counter.label.Layout().fontSize >= 22);
            CHECK_FALSE(counter.label.Overflows());
        }
    }
    // The language is shared by the whole program, so it is put back for the tests that run after
    // this one.
    UseLanguage("English");
}

TEST_CASE_FIXTURE(InShop, "with keys the chest is opened and offered again for a key, until none is left") {
    // Given before the shop opens, so that the page offers the key button. The keys are also
    // granted on the server below, as it checks and spends its own count. There an item is known
    // by a single number, 110000 plus its type.
    NewPlayer::Give(ItemType::eKeyGood, 2);
    OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(ItemType::eKeyGood), 2);
    });
    OpenShop(2, 0);
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Key_G");
    game.WaitFor(UI_OpenChest::kName);
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    // One key went for the first chest and one is left, so the repeat is offered for a key and the
    // gem button stays hidden.
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == 1);
    CHECK(once->Btn_BuyAgain_Key->GetNode().IsActiveSelf());
    CHECK_FALSE(once->Btn_BuyAgain->GetNode().IsActiveSelf());
    game.Tap("UI_OpenChest/Btn_BuyAgain_Key");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == 0);
    // With no key left, a repeat after a key opening asks the full price.
    CHECK(once->Btn_BuyAgain_OnePrice->GetNode().IsActiveSelf());
    CHECK_FALSE(once->Btn_BuyAgain_Key->GetNode().IsActiveSelf());
    // Its price does not stand alone: the button says that it opens the chest.
    CHECK(game.Read("UI_OpenChest/Btn_BuyAgain_OnePrice/Label") == Localizer::Get("OpenChest_Open"));
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "ten chests for keys send nothing once the keys are gone, though the tick still shows them") {
    NewPlayer::Give(ItemType::eKeyGood, 10);
    const int key = 11 * 10000 + static_cast<int>(ItemType::eKeyGood);
    OnServer([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, key, 10); });
    // Opened while both sides hold ten keys, so the page draws the button for ten chests before
    // the keys are taken away.
    OpenShop(2, 0);
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    // The ten keys go elsewhere, as to the chest window's own repeat, between two of the page's ticks.
    Running<Storage>().ConsumeStorageItem(ItemType::eKeyGood, 10, true);
    // The server's keys are spent as well, so that the ledger agrees at the end. No game time runs
    // between this and the tap: the next tick would take the button away, and the case is about
    // the moment before that.
    OnServer([&](backend::Ledger& ledger) { ledger.Spend(backend::Holding::eGoods, key, 10); });
    // Counts from its creation on, so it is made directly before the tap and earlier requests do
    // not reach it.
    const ServedRequests openings(PlaneTcp::BuyBoxOne);
    game.Tap("Page_Shop/Btn_Key_Gx10");
    game.RunSeconds(1);
    CHECK(openings.Count() == 0);
    CHECK_FALSE(game.IsOpen(UI_OpenChest::kName));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "a piece up to three rows below the wished one meets the wish; only the wished row starts "
                  "the count again") {
    OpenShop(7, 0);
    const int wishedRow = 5;
    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + wishedRow;
    struct Case {
        int row;
        bool met;
        int count;
    };
    // With row 5 wished, row 1 lies four below and does not meet the wish. Row 2 lies three below
    // and meets it, but the count still goes up to 1. Row 5 itself meets it and sets the count to
    // 0.
    for (const Case c : {Case{wishedRow - 4, false, 1}, Case{wishedRow - 3, true, 1}, Case{wishedRow, true, 0}}) {
        CAPTURE(c.row);
        // The mark and the count live in shared managers, so each case clears what the one before
        // it left.
        Manager<HangarRequests>().mReadyToShowWishOver_ = false;
        Manager<UserDistinctOffer>().UD_OpenWishBoxTimes_ = 0;
        const auto piece =
            std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(tables::Weapon::kNumber, c.row, 1));
        REQUIRE(piece);
        // The window is opened by hand with a chosen piece, since a bought chest could not be made
        // to give a certain row. No purchase takes place, so there is nothing to compare with the
        // server.
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
        window->SetOpenType(TreasureType::eTreasureGold, true, true, {piece});
        CHECK(Manager<HangarRequests>().mReadyToShowWishOver_ == c.met);
        CHECK(Manager<UserDistinctOffer>().UD_OpenWishBoxTimes_ == c.count);
        // Removed at once and given a moment to go, because the next case opens a window of the
        // same name.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()), true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE_FIXTURE(InShop,
                  "ten obsidian chests fly out as cards that turn one by one; ten more flip all by themselves") {
    OpenShop(2, 6000);
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    const Handle<OpenTenSAComponent> ten = BuyTenObsidianChests();
    // Read from the panel and not written here as a number. The same price is expected for the
    // repeat, so after both rounds the gems are down by twice this.
    const int price = ten->CostCount();
    // The pieces are in the bag before the first card has landed.
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 10; }, 5));
    CHECK(Running<Wallet>().DiamondCount() == gems - price);
    REQUIRE(game.RunUntil([&] { return ten->Btn_Continue->GetNode().IsActiveSelf(); }, 10));
    CHECK(ten->Btn_Skip->GetNode().IsActiveSelf());
    CHECK_FALSE(ten->Btn_Back->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("OpenTenFlown");
    // Nine presses show ten cards, as Index() is 10 afterwards: one of them turns with no press.
    // The button is waited for before each press, as it may be away while a card turns.
    for (int press = 0; press < 9; ++press) {
        CAPTURE(press);
        REQUIRE(game.RunUntil([&] { return ten->Btn_Continue->GetNode().IsActiveSelf(); }, 5));
        game.Tap("UI_OpenChest/Btn_Continue");
    }
    REQUIRE(game.RunUntil([&] { return ten->Btn_Back->GetNode().IsActiveSelf(); }, 5));
    CHECK(ten->Index() == 10);
    CHECK(ten->Btn_BuyAgain->GetNode().IsActiveSelf());
    // The player holds no keys, so the repeat is offered for gems.
    CHECK_FALSE(ten->Btn_BuyAgain_10Key->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("OpenTenShown");

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 20; }, 5));
    CHECK(Running<Wallet>().DiamondCount() == gems - 2 * price);
    // The repeat runs by itself and offers its own skip button, which also shows that the panel
    // has left its finished state before the wait for the back button begins.
    CHECK(ten->Btn_SkipAct->GetNode().IsActiveSelf());
    // A repeat flips every card at the end of its flight, with no press.
    REQUIRE(game.RunUntil([&] { return ten->Btn_Back->GetNode().IsActiveSelf(); }, 10));
    CHECK(ten->Index() == 10);
    CHECK_FALSE(ten->Btn_Continue->GetNode().IsActiveSelf());
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "ten chests bought again keep the wish that the server reports when their window has gone") {
    OpenShop(2, 6000);
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    const Handle<OpenTenSAComponent> ten = BuyTenObsidianChests();
    REQUIRE(game.RunUntil([&] { return ten->Btn_Continue->GetNode().IsActiveSelf(); }, 10));
    game.Tap("UI_OpenChest/Btn_Skip");
    REQUIRE(game.RunUntil([&] { return ten->Btn_BuyAgain->GetNode().IsActiveSelf(); }, 10));
    // A copy of the whole state and not a reference, so the two changes that follow do not alter
    // what is compared at the end.
    const BoxLuck reported = Manager<BoxLuck>();
    // A wish that the server does not hold, as one left by an earlier session would be.
    Manager<BoxLuck>().mWishIndex_ = reported.mWishIndex_ + 1;
    // Both values now differ from the server's. They can only be equal to the reported ones again
    // if the answer to the repeat is taken over, which is what the last checks ask.
    Manager<BoxLuck>().mWishrRateCount_ = reported.mWishrRateCount_ + 7;

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    // Closed in the same frame as the tap, before an answer can come, so the wish has to be booked
    // without the panel.
    UI_Manager::Find<UI_OpenChest>()->Close();
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 20; }, 5));
    CHECK_FALSE(ten);
    CHECK(Manager<BoxLuck>().mWishIndex_ == reported.mWishIndex_);
    CHECK(Manager<BoxLuck>().mWishrRateCount_ == reported.mWishrRateCount_);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "ten more golden chests are offered for ten keys only while ten keys are held") {
    struct Case {
        int keys;
        bool byKeys;
    };
    for (const Case c : {Case{10, true}, Case{9, false}}) {
        CAPTURE(c.keys);
        // Keys left by the case before are used up first, as a gift adds to what is held: without
        // this the second case would have 19 keys and not 9. In the first case the item may not be
        // in the storage yet, hence the question.
        if (Running<Storage>().GetStorageItemByType(ItemType::eKeyGood))
            Running<Storage>().ConsumeStorageItem(ItemType::eKeyGood, NewPlayer::CountOf(ItemType::eKeyGood), false);
        NewPlayer::Give(ItemType::eKeyGood, c.keys);
        std::vector<std::shared_ptr<BaseEquipmentData>> ten;
        for (int i = 0; i < 10; ++i)
            ten.push_back(
                std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(tables::Weapon::kNumber, i, 1)));
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
        // The window is filled by hand with ten pieces of rows 0 to 9, so the case depends on the
        // keys alone and not on a purchase that would spend some.
        window->SetOpenType(TreasureType::eTreasureSuperGold, true, true, ten);
        game.Step(2);
        const Handle<OpenTenSAComponent> panel = window->Ten();
        game.WaitFor("UI_OpenChest/Btn_Skip");
        game.Tap("UI_OpenChest/Btn_Skip");
        REQUIRE(game.RunUntil([&] { return panel->Btn_Back->GetNode().IsActiveSelf(); }, 5));
        // The two buttons exclude each other: ten keys bring the key button, and with nine the gem
        // button takes its place.
        CHECK(panel->Btn_BuyAgain_10Key->GetNode().IsActiveSelf() == c.byKeys);
        CHECK(panel->Btn_BuyAgain->GetNode().IsActiveSelf() == !c.byKeys);
        game.Tap("UI_OpenChest/Btn_Back");
        game.WaitUntilGone(UI_OpenChest::kName);
    }
}

TEST_CASE_FIXTURE(InShop, "the wishing bottle lists the obsidian chest's purple pieces and keeps the one chosen") {
    OpenShop(7, 0);
    const auto bottle = Open<UI_WishingBottle>(UI_WishingBottle::kName);
    game.RunSeconds(1);
    const auto& purple = bottle->PurpleList();
    REQUIRE(purple.size() >= 2);
    for (const auto& piece : purple) CHECK(piece->mQualityType_ == QualityType::ePurple);
    // The list is ordered by the kind of piece first and by row within a kind, which the pair
    // compares in that order.
    CHECK(std::ranges::is_sorted(purple, [](const auto& a, const auto& b) {
        return std::pair(a->mGoodType_, a->mDataIndex_) < std::pair(b->mGoodType_, b->mDataIndex_);
    }));
    CHECK_FALSE(bottle->Btn_Confirm->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("WishingBottle");

    game.Tap("UI_WishingBottle/Cell 0 to 3/P1/BackIcon");
    game.RunSeconds(0.5);
    // The wish's number for the second cell, the one just tapped: a piece of type 2 and row 15
    // would give 2015.
    const int chosen = purple[1]->mDataTypeIndex_ * 1000 + purple[1]->mDataIndex_;
    CHECK(bottle->SelectedEquipId() == chosen);
    CHECK(bottle->Btn_Confirm->GetNode().IsActiveSelf());
    CHECK(bottle->Btn_View->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("WishingBottleChosen");
    game.Tap("UI_WishingBottle/Btn_Confirm");
    // The first close flies the bottle to the shop's button, and then the window goes; the back key waits.
    game.RunSeconds(0.3);
    // Pressed while the bottle is on its way to the shop's button. The window must survive it, or
    // the flight would be cut short and its end never reached.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.Step(2);
    CHECK(game.IsOpen(UI_WishingBottle::kName));
    game.WaitUntilGone(UI_WishingBottle::kName);
    CHECK(Manager<BoxLuck>().mWishIndex_ == chosen);
    CHECK(Manager<MenuMarks>().mIsShowWishBattleFlyTag_);
    CHECK(page->WishingBottle_On->IsActiveSelf());

    // Open again: the wish is selected, and wishing for it again is not offered.
    const auto again = Open<UI_WishingBottle>(UI_WishingBottle::kName);
    game.RunSeconds(0.5);
    CHECK(again->SelectedEquipId() == chosen);
    CHECK_FALSE(again->Btn_Confirm->GetNode().IsActiveSelf());
    CHECK(again->Btn_View->GetNode().IsActiveSelf());
    game.Tap("UI_WishingBottle/Cell 0 to 3/P0/BackIcon");
    game.RunSeconds(0.3);
    // Choosing another piece than the present wish brings the confirm button back, since there is
    // again something to change.
    CHECK(again->Btn_Confirm->GetNode().IsActiveSelf());
    game.Tap("UI_WishingBottle/Btn_Close");
    game.WaitUntilGone(UI_WishingBottle::kName);
    // Leaving by the close button drops the new choice: the first cell was selected but not
    // confirmed, so the earlier wish stays.
    CHECK(Manager<BoxLuck>().mWishIndex_ == chosen);
}

// The server keeps the wish; the flight is the game's own mark, which only its blob carries.
TEST_CASE_FIXTURE(InShop, "the wish and the bottle's flight to the shop stay after the next start") {
    OpenShop(7, 0);
    const auto bottle = Open<UI_WishingBottle>(UI_WishingBottle::kName);
    game.RunSeconds(1);
    REQUIRE(bottle->PurpleList().size() >= 2);
    // Refers into the bottle's own list, so the number is worked out at once, while the window is
    // open; confirming closes it.
    const auto& piece = bottle->PurpleList()[1];
    const int chosen = piece->mDataTypeIndex_ * 1000 + piece->mDataIndex_;
    game.Tap("UI_WishingBottle/Cell 0 to 3/P1/BackIcon");
    game.RunSeconds(0.5);
    game.Tap("UI_WishingBottle/Btn_Confirm");
    game.WaitUntilGone(UI_WishingBottle::kName);
    REQUIRE(Manager<MenuMarks>().mIsShowWishBattleFlyTag_);
    // Leaves time for the mark to be saved before the game is started again.
    game.RunSeconds(1);

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
    CHECK(Manager<BoxLuck>().mWishIndex_ == chosen);
    CHECK(Manager<MenuMarks>().mIsShowWishBattleFlyTag_);
}

TEST_CASE_FIXTURE(InShop, "the obsidian chest's rates show the perfect chest's while it is due") {
    OpenShop(2, 0);
    struct Case {
        bool epicChest;
        int current;
        bool perfect;
    };
    PersonFields& fields = Manager<PersonFields>();
    fields.mEpicChestNumber = 10;
    // The flag and the count are both needed. A full count with the flag off shows the usual
    // rates, as does the flag with 9 of 10, and the perfect chest's rates come only with both.
    for (const Case c : {Case{false, 10, false}, Case{true, 9, false}, Case{true, 10, true}}) {
        CAPTURE(c.epicChest);
        CAPTURE(c.current);
        fields.mEpicChest = c.epicChest;
        fields.mCurrentBoxChestNumber = c.current;
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        game.Tap("Page_Shop/Btn_ObsidianChestRate");
        game.WaitFor(UI_ChestRate_Popup::kName);
        const auto rates = UI_Manager::Find<UI_ChestRate_Popup>();
        CHECK_FALSE(rates->GoldenChestRate->GetNode().IsActiveSelf());
        // The two texts take turns: exactly one of them shows, so a popup with both or neither
        // would fail.
        CHECK(rates->ObsidianChestRate->Text_TMP_4->IsActiveSelf() == c.perfect);
        CHECK(rates->ObsidianChestRate->Text_TMP_1->IsActiveSelf() == !c.perfect);
        game.RunSeconds(0.5);
        if (c.perfect && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ChestRatePerfect");
        game.Tap("UI_ChestRate_Popup/ObsidianChestRate/Btn_Close");
        // The popup has to go before the next case, or its wait would be met by the old window
        // with the old rates.
        game.WaitUntilGone(UI_ChestRate_Popup::kName);
    }
    game.Tap("Page_Shop/Btn_GoldenChestRate");
    game.WaitFor(UI_ChestRate_Popup::kName);
    CHECK(UI_Manager::Find<UI_ChestRate_Popup>()->GoldenChestRate->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ChestRateGolden");
}

namespace {

/// The lucky epic box runs from an hour ago to a day from now.
void RunLuckyEpicBox() {
    // Sets up both sides, the offer in the game and the event on the server. The tests call it
    // before they open the shop, so that the page finds the event running when it draws the
    // chests.
    auto box = std::make_shared<LuckyEpicBox>();
    const uint64_t now = Calendar::GetTimeStamp(true);
    // These times are in milliseconds: 3,600,000 make an hour and 86,400,000 a day.
    box->set_starttime(now - 3'600'000);
    box->set_endtime(now + 86'400'000);
    Running<TimedOffers>().mLuckyEpicBoxData = box;
    // The server's own run, which counts the openings and takes the claims.
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("EpicBoxTiers");
}

}  // namespace

TEST_CASE_FIXTURE(InShop, "the lucky epic box shows its prizes; a reached one is claimed with the piece chosen") {
    RunLuckyEpicBox();
    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    // The game's count and the server's are separate, so 35 is written on both sides. The first
    // decides what the page shows, and the second whether a claim is accepted.
    event.mLuckyEpicBoxOpenCount_ = 35;
    OnServer([](backend::Ledger& ledger) { ledger.SetCounter("ever.chest.legendOpened", 35); });
    OpenShop(2, 0);
    REQUIRE(page->OChest_Layout_0_1->IsActiveSelf());
    CHECK(page->Title_Chest_Activity->IsActiveSelf());
    CHECK_FALSE(page->Title_Chest_NoActivity->IsActiveSelf());
    // Prizes at 10, 30, 60 and 100: the third share of four is 35/60 full.
    CHECK(page->Slider_OpenCount_1->Value() == doctest::Approx(3.f / 4 * 35 / 60));
    const auto first =
        page->GetNode().FindDescendant("Icon_OpenCountChest_0")->GetComponent<Icon_OpenCountChestSAComponent>();
    const auto third =
        page->GetNode().FindDescendant("Icon_OpenCountChest_2")->GetComponent<Icon_OpenCountChestSAComponent>();
    // With 35 opened, the prize at 10 is reached and waits to be claimed, which is state 3, and
    // the one at 60 is still ahead, state 1. After the claim the first one goes to state 5.
    CHECK(first->State() == 3);
    CHECK(third->State() == 1);
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_ChestGroup, 500.f);
    game.RunSeconds(0.2);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyEpicBox");

    game.Tap("Page_Shop/Icon_OpenCountChest_0/BtnBox");
    game.RunSeconds(0.5);
    REQUIRE(page->Bg_SelectEquip->IsActiveSelf());
    CHECK(page->Btn_SelectEquip_Claim->GetNode().IsActiveSelf());
    CHECK(page->CurEpicBoxIndex() == 0);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LuckyEpicBoxPrize");
    // The second piece is chosen on purpose, so a claim that ignored the choice and gave the first
    // would be found out below.
    page->SelectEipcAwardEquip(1);
    const auto chosen = page->CurEpicEquipData();
    REQUIRE(chosen);
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_ChestGroup, 900.f);
    game.RunSeconds(0.2);
    game.Tap("Page_Shop/Btn_SelectEquip_Claim");
    REQUIRE(game.RunUntil([&] { return event.IsClaimed(0); }, 5));
    // The reward's window is waited for and put away before the checks go on, as it lies over the
    // shop.
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1; }, 5));
    const auto got = Running<EquipmentBag>().mAllEquipmentsList_.back();
    CHECK(got->mDataTypeIndex_ == chosen->mDataTypeIndex_);
    CHECK(got->mDataIndex_ == chosen->mDataIndex_);
    CHECK(first->State() == 5);
    CHECK_FALSE(page->Bg_SelectEquip->IsActiveSelf());
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "obsidian chests bought again as their window closes count towards the lucky epic box") {
    RunLuckyEpicBox();
    // The lesson's chest and the free one were taken just now, so that the single chest is sold for gems.
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    // The present time in seconds, turned into the milliseconds in which this field is kept. The
    // free chest's wait has then just begun, and the button for gems takes its place.
    Manager<DailyAllowances>().mLastLegendBoxAdTimestamp = Calendar::GetTimeStamp(false) * 1000;
    OpenShop(2, 20000);
    const LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    // Asks the ledger itself for its count. The callback has run by the time OnServer returns, so
    // the local it wrote can be read directly after.
    const auto openedOnServer = [] {
        int64_t opened = 0;
        OnServer([&](backend::Ledger& ledger) { opened = ledger.Counter("ever.chest.legendOpened"); });
        return static_cast<int>(opened);
    };
    for (const bool ten : {false, true}) {
        CAPTURE(ten);
        ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
        game.Tap(ten ? "Page_Shop/Btn_Gem_Ox10" : "Page_Shop/Btn_Gem_O");
        game.WaitFor(UI_OpenChest::kName);
        const Handle<UI_OpenChest> window = UI_Manager::Find<UI_OpenChest>();
        if (ten) {
            REQUIRE(game.RunUntil([&] { return window->Ten()->Btn_Continue->GetNode().IsActiveSelf(); }, 10));
            game.Tap("UI_OpenChest/Btn_Skip");
            REQUIRE(game.RunUntil([&] { return window->Ten()->Btn_BuyAgain->GetNode().IsActiveSelf(); }, 10));
        } else {
            REQUIRE(game.RunUntil([&] { return window->Once()->IsRevealed(); }, 5));
        }
        // Taken after the first purchase has been booked, so the repeat alone makes the
        // difference: one piece for the single chest, ten for the other.
        const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
        REQUIRE(event.mLuckyEpicBoxOpenCount_ == openedOnServer());

        game.Tap("UI_OpenChest/Btn_BuyAgain");
        // Follows the tap with no frame between, so the answer finds no window. The pieces and the
        // event's count have to be booked all the same, and the count is held against the
        // server's.
        window->Close();
        REQUIRE(game.RunUntil(
            [&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + (ten ? 10 : 1); }, 5));
        CHECK_FALSE(window);
        CHECK(event.mLuckyEpicBoxOpenCount_ == openedOnServer());
    }
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "the random item listed after a prize's pieces is chosen as itself") {
    RunLuckyEpicBox();
    Manager<LuckyEpicBoxEvent>().mLuckyEpicBoxOpenCount_ = 35;
    OnServer([](backend::Ledger& ledger) { ledger.SetCounter("ever.chest.legendOpened", 35); });
    OpenShop(2, 0);
    page->ShowEipcBoxAwards(1);
    const auto& prize = *Running<ShopCatalogue>().GetShopEpicAwardList()[1];
    REQUIRE(prize.mRandEquipData_);
    // The pieces have the positions 0 to size - 1, and the random item comes directly after them:
    // with three pieces it is number 3.
    page->SelectEipcAwardEquip(static_cast<int>(prize.mEquipList_.size()));
    // The random item is not a piece of equipment, so no piece is chosen, and the claim has to go
    // by the item itself.
    CHECK_FALSE(page->CurEpicEquipData());
    CHECK(page->Text_SelectEquip_Desc->GetText().find(prize.mRandEquipData_->mName_()) != std::string::npos);
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    page->ClaimEpicAward();
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1; }, 5));
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.back()->mGoodType_ == GoodType::eWingman);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "the hourly gem shop sells its goods for gems and gives its free one, once each") {
    OpenShop(2, 5000);
    // The goods come with a reply, so both the group and at least one cell are waited for before
    // anything is counted.
    REQUIRE(game.RunUntil([&] { return page->GemUseGroup->IsActiveSelf() && page->HourlyCellCount() > 0; }, 10));
    const int cells = page->HourlyCellCount();
    // Replies that overlap leave one set of cells.
    page->InitDiamondShopSellInfo(true);
    page->InitDiamondShopSellInfo(true);
    game.RunSeconds(1);
    CHECK(page->HourlyCellCount() == cells);

    const auto buy = page->GetNode().FindDescendant("Btn_BuyItem_0");
    REQUIRE(buy);
    const auto cell = buy->GetComponent<Btn_BuyItemSAComponent>();
    const int price = cell->Price();
    CHECK(price > 0);
    const int gems = Running<Wallet>().DiamondCount();
    // The section is given by its position in the page's list and not by one of the named
    // constants, so a change in the order of the page's sections has to be carried over here.
    page->ScrollToItemImmediately(12, 0.f);
    game.RunSeconds(0.3);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("HourlyGemShop");
    game.Tap("Page_Shop/Btn_BuyItem_0");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems - price; }, 5));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    // The page draws the shop again, with the goods sold.
    REQUIRE(game.RunUntil(
        [&] {
            // Looked up anew in each frame: the page replaces its cells when it draws the shop
            // again, and the handle taken before the purchase would belong to an old one. In
            // between there may be no such cell, hence the test for it.
            const auto sold = page->GetNode().FindDescendant("Btn_BuyItem_0");
            return sold && sold->FindDescendant("mGrayGroup_")->IsActiveSelf();
        },
        5));
    CHECK(page->HourlyCellCount() == cells);
    // Cells for gems and free ones share one numbering and differ in name, so each number is tried
    // and those that are not free are passed over.
    for (int i = 0; i < cells; ++i) {
        const auto free = page->GetNode().FindDescendant(Format("Btn_AdvItem_{0}", i));
        if (!free) continue;
        const int before = Running<Wallet>().DiamondCount();
        game.Tap(Format("Page_Shop/Btn_AdvItem_{0}", i));
        REQUIRE(game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 5));
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
        CHECK(Running<Wallet>().DiamondCount() == before);
    }
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "an hourly gem shop offer tapped twice before the server answers is sent and sold once") {
    OpenShop(2, 5000);
    REQUIRE(game.RunUntil([&] { return page->GemUseGroup->IsActiveSelf() && page->HourlyCellCount() > 0; }, 10));
    std::string cell;
    // Stays zero for the free offer, so the one check of the gems at the end serves both ways. The
    // test runs once for each subcase, with a new game each time.
    int price = 0;
    SUBCASE("for gems") {
        cell = "Btn_BuyItem_0";
        price = page->GetNode().FindDescendant(cell)->GetComponent<Btn_BuyItemSAComponent>()->Price();
    }
    SUBCASE("free") {
        for (int i = 0; i < page->HourlyCellCount() && cell.empty(); ++i)
            if (page->GetNode().FindDescendant(Format("Btn_AdvItem_{0}", i))) cell = Format("Btn_AdvItem_{0}", i);
    }
    REQUIRE_FALSE(cell.empty());
    const int gems = Running<Wallet>().DiamondCount();
    const ServedRequests buys(PlaneTcp::BuyDiamondHourlyShop);
    // Both taps fall before the request of the first can be answered or a window can cover the
    // cell, so the page itself has to hold the second back.
    game.TapTwiceInOneFrame(page->GetNode().FindDescendant(cell));
    game.WaitFor("UI_GotItem");
    game.RunSeconds(1);
    CHECK(buys.Count() == 1);
    CHECK(Running<Wallet>().DiamondCount() == gems - price);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop,
                  "the lucky epic box's announcement shows the prizes reached, and closes once the event ends") {
    RunLuckyEpicBox();
    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    // A cycle ends at 100 chests. With one cycle completed, 150 opened means 50 into the second:
    // past the prizes at 10 and 30, on the way to the one at 60, so the bar stands at 0.75 * 50 /
    // 60 = 0.625.
    event.mLuckyEpicBoxOpenCount_ = 150;
    event.mLuckyEpicBoxGetAllTimes_ = 1;
    OpenShop(2, 0);
    const auto window = Open<UI_Tips_MainShop_EpicChest>(UI_Tips_MainShop_EpicChest::kName);
    game.RunSeconds(1);
    // A second cycle, 50 chests in: past the first two prizes, into the third share.
    CHECK(window->Slider_OpenCount_EpicChest->Value() == doctest::Approx(3.f / 4 * 50 / 60));
    const auto tier =
        window->GetNode().FindDescendant("Tier_0")->GetComponent<Icon_OpenCountChest_EpicChestTipsSAComponent>();
    // Targets are shown as running totals: the first prize comes at 10, and one finished cycle of
    // 100 before it makes 110.
    CHECK(tier->Text_OpenCount_Target->GetText() == "x110");
    CHECK(tier->State() == 3);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EpicChestTips");
    // Before a prize is tapped the pop-up ends below its row of prizes, with the way to the chests alone in its
    // middle; a prize's panel makes room for itself between that row and the buttons, which then stand side by side.
    const auto onScreen = [&](std::string_view name) {
        return window->GetNode().FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    const Rect tiers = onScreen("Tiers");
    // y grows upwards, so this asks that the button's upper edge lies less than 64 below the row
    // of prizes, with no gap left for the closed panel.
    CHECK(onScreen("Btn_Go").Max().y > tiers.y - 64.f);
    CHECK(onScreen("Btn_Go").Center().x == doctest::Approx(onScreen("Panel").Center().x).epsilon(0.01));
    game.Tap("UI_Tips_MainShop_EpicChest/Tier_3/BtnBox");
    game.RunSeconds(0.5);
    CHECK(window->Bg_SelectEquip_EpicChest->IsActiveSelf());
    CHECK(window->Btn_SelectEquip_Unfinished->IsActiveSelf());
    // Tiers are numbered from zero and the arrows from one, so Tier_3 is pointed at by the fourth
    // arrow.
    CHECK(window->Bg_SelectEquip_EpicChest->FindDescendant("Text_SelectEquip_Arrow4")->IsActiveSelf());
    const Rect awards = onScreen("Bg_SelectEquip_EpicChest");
    // The row is measured again here, as the rectangle taken above is from before the panel
    // opened. One pixel is allowed for rounding.
    CHECK(awards.Max().y <= onScreen("Tiers").y + 1.f);
    for (const std::string_view button : {"Btn_Go", "Btn_SelectEquip_Unfinished"}) {
        CAPTURE(button);
        CHECK(onScreen(button).Max().y <= awards.y);
    }
    CHECK(onScreen("Btn_SelectEquip_Unfinished").Max().x <= onScreen("Btn_Go").x);

    // Half a second from now, so that the window closes by noticing the end while it is open.
    Running<TimedOffers>().mLuckyEpicBoxData->set_endtime(Calendar::GetTimeStamp(true) + 500);
    game.WaitUntilGone(UI_Tips_MainShop_EpicChest::kName, 3);
}

TEST_CASE_FIXTURE(InShop, "the announcement's claim window claims a prize's random item once, through the server") {
    RunLuckyEpicBox();
    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    event.mLuckyEpicBoxOpenCount_ = 35;
    OpenShop(2, 0);
    const auto window = Open<UI_Tips_MainShop_EpicChest>(UI_Tips_MainShop_EpicChest::kName);
    game.RunSeconds(1);
    game.Tap("UI_Tips_MainShop_EpicChest/Tier_1/BtnBox");
    game.RunSeconds(0.5);
    const auto& prize = *Running<ShopCatalogue>().GetShopEpicAwardList()[1];
    REQUIRE(prize.mRandEquipData_);

    // The server counts no chests yet: it refuses, and the window stays, booking nothing.
    game.Tap("UI_Tips_MainShop_EpicChest/Btn_SelectEquip_Claim");
    game.WaitFor(UI_MainShop_ChestEquip_Claim::kName);
    const auto claim = UI_Manager::Find<UI_MainShop_ChestEquip_Claim>();
    game.RunSeconds(0.5);
    // A random item gives its bare name as the title. A chosen piece has its name set into a
    // longer pattern, which the case for the claim window's way back checks.
    CHECK(claim->Title_EquipName->GetText() == prize.mRandEquipData_->mName_());
    CHECK(claim->mItemEx_);
    CHECK_FALSE(claim->Text_Reselect->IsActiveSelf());
    CHECK(claim->Text_Cancel->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EpicBoxClaim");
    {
        // The refusal is expected only while this object lives, so the block around the first
        // press matters: the same error at the second press would fail the test.
        const ExpectedError refused("error code:1007");
        game.Tap("UI_MainShop_ChestEquip_Claim/Btn_Confirm");
        game.RunSeconds(1);
    }
    CHECK(game.IsOpen(UI_MainShop_ChestEquip_Claim::kName));
    // A refused claim must leave no trace in the game, or the prize would be marked as claimed and
    // could not be asked for again.
    CHECK_FALSE(event.IsClaimed(1));

    OnServer([](backend::Ledger& ledger) { ledger.SetCounter("ever.chest.legendOpened", 35); });
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    game.Tap("UI_MainShop_ChestEquip_Claim/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return event.IsClaimed(1); }, 5));
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    game.WaitUntilGone(UI_MainShop_ChestEquip_Claim::kName, 3);
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1; }, 5));
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.back()->mGoodType_ == GoodType::eWingman);
    const auto tier =
        window->GetNode().FindDescendant("Tier_1")->GetComponent<Icon_OpenCountChest_EpicChestTipsSAComponent>();
    // The window behind the claim has to follow: its tier now reads as claimed.
    CHECK(tier->State() == 5);
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "a prize's choice cells: a selected one fires nothing, a single pick shows no mark") {
    RunLuckyEpicBox();
    OpenShop(2, 0);
    std::vector<std::string> heard;
    // Listens for the page's own event, whose text is the index of the cell chosen. Each firing
    // adds one entry, so the length of the list tells how often it fired.
    UI_Manager::Listen(Handle<Component>(page.Get()), "CountEipcBoxSelectAwardEquip",
                       [&](const std::string& text) { heard.push_back(text); });
    page->ShowEipcBoxAwards(0);
    game.RunSeconds(0.5);
    const auto second = page->GetNode().FindDescendant("ItemEpicEquip_1")->GetComponent<ItemEpicEquipSAComponent>();
    REQUIRE(second);
    CHECK(second->mShowSelectedTag);
    // Chooses the first cell, so that the second one starts unselected and its click has something
    // to do.
    page->SelectEipcAwardEquip(0);
    CHECK_FALSE(second->IsSelected());
    second->BackIcon->OnClick();
    CHECK(heard == std::vector<std::string>{"1"});
    CHECK(second->IsSelected());
    CHECK(second->ImgSelected->IsActiveSelf());
    // The cell is selected by now, so a second click must leave the list as it was, with its one
    // entry.
    second->BackIcon->OnClick();
    CHECK(heard.size() == 1);
    // A prize of one pick: the shop cell never marks itself, while the event window's cell always does.
    second->SetSelectedShow(false);
    second->RefreshState(1);
    CHECK_FALSE(second->ImgSelected->IsActiveSelf());

    const auto window = Open<UI_Tips_MainShop_EpicChest>(UI_Tips_MainShop_EpicChest::kName);
    window->ShowEipcBoxAwards(0);
    game.RunSeconds(0.5);
    const auto tips = window->GetNode()
                          .FindDescendant("ItemEpicEquip_EpicChestTips")
                          ->GetComponent<ItemEpicEquip_EpicChestTipsSAComponent>();
    REQUIRE(tips);
    tips->RefreshState(tips->Index());
    CHECK(tips->ImgSelected->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EpicBoxChoiceCells");
}

TEST_CASE_FIXTURE(InShop, "the claim window's way back leaves once; the last prize of a cycle starts the next") {
    RunLuckyEpicBox();
    OpenShop(2, 0);
    const auto& prizes = Running<ShopCatalogue>().GetShopEpicAwardList();
    REQUIRE(prizes.size() == 4);
    REQUIRE_FALSE(prizes[3]->mEquipList_.empty());
    const auto piece = prizes[3]->mEquipList_.front();

    const auto claim = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_MainShop_ChestEquip_Claim>(
        UI_MainShop_ChestEquip_Claim::kName);
    REQUIRE(claim);
    // Index 3 is the last of the four prizes, which matters below: getting it completes the cycle.
    claim->InitWithData(piece, 3);
    game.RunSeconds(0.5);
    // A chosen piece: its name in the title's pattern, the button reads as reselect.
    CHECK(claim->Title_EquipName->GetText().find(piece->mName_()) != std::string::npos);
    CHECK(claim->mItem);
    CHECK(claim->Text_Reselect->IsActiveSelf());
    CHECK_FALSE(claim->Text_Cancel->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EpicBoxClaimPiece");

    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    event.mLuckyEpicBoxRewardGettedIndexs_ = {0, 1, 2};
    event.mLuckyEpicBoxGetAllTimes_ = 2;
    // Prizes 0, 1 and 2 are marked as claimed, so prize 3 is the one missing. Getting it empties
    // the list for a new cycle and raises the count of finished cycles from 2 to 3.
    claim->GetEpicBoxEquip(nullptr);
    CHECK(event.mLuckyEpicBoxRewardGettedIndexs_.empty());
    CHECK(event.mLuckyEpicBoxGetAllTimes_ == 3);
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");

    game.Tap("UI_MainShop_ChestEquip_Claim/Btn_Reselect");
    // A second press while the window is already leaving. It must do nothing more, so the count of
    // cycles is still 3 afterwards.
    claim->Btn_Reselect->OnClick();
    game.WaitUntilGone(UI_MainShop_ChestEquip_Claim::kName, 3);
    CHECK(event.mLuckyEpicBoxGetAllTimes_ == 3);
}

TEST_CASE_FIXTURE(InShop, "a stage gift's card shows its stage's number and colour and its rewards, and sells once") {
    OpenShop(6, 0);
    const auto& gifts = Running<Purchases>().mStageLimitBuyGiftList_;
    REQUIRE(gifts.size() >= 6);
    // Finds a card by its gift's number in the name and not by its place in the row, because the
    // first-pay card may come before the stage gifts.
    const auto card = [&](int index) {
        const auto node =
            page->StageGift_ScrollView->Content().GetNode().FindDescendant(Format("StageGift_{0}", index));
        REQUIRE(node);
        return node->GetComponent<StageGiftSAComponent>();
    };
    struct Look {
        int index;
        bool first, green, purple;
    };
    // The colours by position: the first gift has its own ribbon, the fifth is green and the sixth
    // purple. The title counts from one, so index 4 has to show a 5.
    for (const Look look : {Look{0, true, false, false}, Look{4, false, true, false}, Look{5, false, false, true}}) {
        CAPTURE(look.index);
        const auto gift = card(look.index);
        REQUIRE(gift);
        CHECK(gift->mGiftData == gifts[look.index]);
        CHECK(gift->Text_Title->GetText().find(std::to_string(look.index + 1)) != std::string::npos);
        CHECK(gift->Img_Offer_1->IsActiveSelf() == look.first);
        CHECK(gift->Img_Offer->IsActiveSelf() == !look.first);
        CHECK(gift->Img_Green->IsActiveSelf() == look.green);
        CHECK(gift->Img_Purple->IsActiveSelf() == look.purple);
    }
    const auto fifth = card(4);
    const size_t rewards = fifth->mGiftData->rewards.size();
    REQUIRE(rewards >= 2);
    size_t cells = 0, plus = 0;
    const Node& row = *fifth->Gift_Item->Parent();
    for (int i = 0; i < row.ChildCount(); ++i) {
        // Children that are switched off are not seen by the player and do not count, so a hidden
        // template or spare cell makes no difference.
        if (!row.Child(i)->IsActiveSelf()) continue;
        if (row.Child(i)->GetComponent<Gift_ItemSAComponent>()) ++cells;
        if (row.Child(i)->Name().starts_with("Img_Add_StageGift")) ++plus;
    }
    CHECK(cells == rewards);
    // A sign stands between neighbouring rewards, not after the last: three rewards have two of
    // them.
    CHECK(plus == rewards - 1);
    CHECK(fifth->Text_Gift_Desc->GetText().find(", ") != std::string::npos);
    CHECK_FALSE(fifth->Text_Price_StageGift->GetText().empty());
    page->ScrollToItemImmediately(1, 0.f);
    const Node& content = page->StageGift_ScrollView->Content().GetNode();
    // The carousel scrolls by the place of a child in the row, which need not be the gift's
    // number, so the card is looked for by name first.
    for (int i = 0; i < content.ChildCount(); ++i)
        if (content.Child(i)->Name() == "StageGift_4")
            page->StageGift_ScrollView->GetComponent<ScrollRectCenter>()->ScrollToIndex(i);
    game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("StageGiftCard");

    fifth->Bg_Gift->OnClick();
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return Running<Purchases>().IsPayed(gifts[4]->payID); }, 20));
    game.RunSeconds(3);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    page->InitStageGiftInfo();
    // The old cards are gone from the row only after a frame has passed, so the look for the sold
    // one waits for it.
    game.Step(1);
    CHECK_FALSE(page->StageGift_ScrollView->Content().GetNode().FindDescendant("StageGift_4"));
    CheckNoDifferences(LedgerDifferences());
}

namespace {

/// Five stage gifts on offer, of pay ids 500 to 504.
void PlaceFiveStageGifts(Purchases& purchases) {
    purchases.mStageLimitBuyGiftList_.clear();
    for (int i = 0; i < 5; ++i) {
        auto gift = std::make_shared<ChargePointInfo>();
        // The pay id follows from the position, so tests can name a gift either way: id 501 is the
        // card StageGift_1.
        gift->payID = 500 + i;
        purchases.mStageLimitBuyGiftList_.push_back(gift);
    }
}

}  // namespace

TEST_CASE_FIXTURE(InShop, "stage gifts up to the highest stage are placed unless paid; a reviewer sees all") {
    OpenShop(3, 0);
    Purchases& purchases = Running<Purchases>();
    // The first-pay gift, whose card leads the stage gifts, is bought.
    if (purchases.mPaymentKAC_) purchases.mPaymentKAC_->clear_specialgift();
    PlaceFiveStageGifts(purchases);
    purchases.CheckBoughtPayIdSet(std::vector<int>{501});
    // Names the cards in the order of the row, so a comparison finds a missing card, one too many
    // and a wrong order alike.
    const auto placed = [&] {
        std::vector<std::string> names;
        const Node& content = page->StageGift_ScrollView->Content().GetNode();
        for (int i = 0; i < content.ChildCount(); ++i) names.push_back(std::string(content.Child(i)->Name()));
        return names;
    };
    page->InitStageGiftInfo();
    game.Step(1);
    // At stage 3 the gifts 0, 1 and 2 are within reach. Number 1 has the pay id 501 and is paid,
    // which leaves 0 and 2.
    CHECK(placed() == std::vector<std::string>{"StageGift_0", "StageGift_2"});
    game.RunSeconds(0.5);
    // Two cells at the first: only the way to the right.
    CHECK(page->Btn_StageGift_R->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Btn_StageGift_L->GetNode().IsActiveSelf());

    purchases.mPurchaseType_ = Purchases::PurchaseType::eIOS_Examine;
    page->InitStageGiftInfo();
    game.Step(1);
    // This purchase type lifts the limit by stage and brings 3 and 4 as well, but a paid gift
    // stays out, so number 1 is still missing.
    CHECK(placed() == std::vector<std::string>{"StageGift_0", "StageGift_2", "StageGift_3", "StageGift_4"});

    purchases.mPurchaseType_ = Purchases::PurchaseType::eCommon;
    // All three gifts within reach of stage 3 are now paid. With no card left the whole group has
    // to go, not just its cards.
    purchases.CheckBoughtPayIdSet(std::vector<int>{500, 501, 502});
    page->InitStageGiftInfo();
    game.Step(1);
    CHECK(placed().empty());
    CHECK_FALSE(page->StageGiftGroup->IsActiveSelf());
}

TEST_CASE_FIXTURE(InShop, "the hourly gem shop waits for the stage that its remote value names") {
    struct Case {
        int stage;
        bool shown;
    };
    // The platform's value is "1,2".
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        CAPTURE(c.stage);
        ReachStage(c.stage);
        // Opened directly and not with OpenShop, as only the stage is to differ between the two
        // cases. The page is removed at the end of each, so the next one decides anew.
        page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
        game.RunSeconds(1.5);
        CHECK(page->GemUseGroup->IsActiveSelf() == c.shown);
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&page->GetNode()), true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE_FIXTURE(InShop, "the daily free pack stays claimed until the server's day ends") {
    OpenShop(2, 0);
    const int64_t now = Calendar::GetTimeStamp(false);
    LoginState& login = Manager<LoginState>();
    DailyAllowances& times = Manager<DailyAllowances>();
    // The day ends in an hour; the pack was taken two hours ago, or a day and two hours ago.
    login.mDayOverTIme_ = static_cast<uint64_t>((now + 3600) * 1000);
    // The day that ends in 3600 seconds began 82800 seconds ago. A pack taken 7200 seconds ago
    // falls within it and counts as claimed. The pack's time is kept in seconds, while the day's
    // end is kept in milliseconds.
    times.mLastGetLoginGitTimestamp = now - 7200;
    CHECK(page->IsGetedLoginGift());
    // 93600 seconds ago lies before the day's start at 82800 seconds ago, so the pack is on offer
    // again.
    times.mLastGetLoginGitTimestamp = now - 86400 - 7200;
    CHECK_FALSE(page->IsGetedLoginGift());
}

TEST_CASE_FIXTURE(InShop, "a fighter pack leaves its carousel once its plane is owned") {
    OpenShop(2, 0);
    const Node& content = page->NewPlane_ScrollView->Content().GetNode();
    const Handle<Node> dark = content.FindDescendant("PlanePack_Dark");
    REQUIRE(dark);
    const int packs = content.ChildCount();
    // The plane is granted in the game without a purchase, and the page does not learn of it by
    // itself, so it is told to refresh next.
    Running<Roster>().GrantPlane(static_cast<int>(PlaneType::PlaneDarkblade));
    page->RefreshFighterPackAndSuperValuePack();
    game.Step(1);
    CHECK(content.ChildCount() == packs - 1);
    // The card is taken out of the row and switched off but still exists, which is why its handle
    // can be asked here.
    CHECK_FALSE(dark->IsActiveSelf());
}

TEST_CASE_FIXTURE(InShop, "a tap on a fighter pack asks the store for its product") {
    OpenShop(2, 0);
    const Node& content = page->NewPlane_ScrollView->Content().GetNode();
    REQUIRE(content.ChildCount() > 0);
    // Whichever pack stands first is tapped; the path is built from its name, so the case does not
    // depend on which packs are on offer.
    game.Tap("Page_Shop/" + std::string(content.Child(0)->Name()) + "/Bg_PlanePack");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    // The fixture's watch has seen no request for a window that does not exist, so the tap led to
    // the store and nowhere else.
    CHECK(missing.Count() == 0);
}

TEST_CASE_FIXTURE(InShop, "ten chests count ten towards the wish, and the first near piece ends the look") {
    OpenShop(7, 0);
    const int wishedRow = 5;
    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + wishedRow;
    UserDistinctOffer& counts = Manager<UserDistinctOffer>();
    counts.UD_OpenWishBoxTimes_ = 3;
    std::vector<std::shared_ptr<BaseEquipmentData>> ten;
    // The pieces are looked at in order. Row 0 is five below the wish and does not meet it, and
    // row 4 is near enough and ends the look. The wished row 5 comes after it and is no longer
    // seen.
    for (const int row : {0, wishedRow - 1, wishedRow, 1, 1, 1, 1, 1, 1, 1})
        ten.push_back(
            std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(tables::Weapon::kNumber, row, 1)));
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
    window->SetOpenType(TreasureType::eTreasureSuperLegend, true, true, ten);
    // The near piece comes before the wished one: the wish is met, and the count goes on.
    CHECK(Manager<HangarRequests>().mReadyToShowWishOver_);
    // All ten chests count, on top of the three from before. Had the look gone on to the wished
    // piece, the count would have started again.
    CHECK(counts.UD_OpenWishBoxTimes_ == 13);
    game.WaitFor("UI_OpenChest/Btn_Skip");
    game.Tap("UI_OpenChest/Btn_Skip");
    // Shown past stage 6, the met wish is told once.
    REQUIRE(game.RunUntil([&] { return !Manager<HangarRequests>().mReadyToShowWishOver_; }, 5));
}

TEST_CASE_FIXTURE(InShop, "from the second stage the shop links to the equipment mall") {
    OpenShop(2, 0);
    REQUIRE(page->ShoppingMallGroup->IsActiveSelf());
    page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_SelfShop, 0.f);
    game.RunSeconds(0.3);
    game.Tap("Page_Shop/Bg_ShoppingMall");
    game.WaitFor("UI_Shop_Mall");
}

TEST_CASE_FIXTURE(InShop,
                  "the free gems for a video come once a day, as many as the button says, and the server agrees") {
    // The player starts with no gems, so the wait below can ask for exactly 30.
    OpenShop(1, 0);
    ScrollTo(Page_ShopSAComponent::PageShopIndex_GemGroup);
    // The number on the button is checked against the same 30 that is credited afterwards.
    CHECK(game.Read("Page_Shop/Btn_AdvGem/Text_TMP_AdvGemNum").find("30") != std::string::npos);
    game.Tap("Page_Shop/Btn_AdvGem");
    game.WaitFor("UI_PretendAd/Btn_Confirm");
    game.Tap("UI_PretendAd/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return Running<Wallet>().DiamondCount() == 30; }, 5));
    CHECK(Manager<PersonFields>().isDailyDiamondGot);
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    game.RunSeconds(1);
    // Once the day's gems are taken the button has to go, so the video cannot be asked for again.
    CHECK_FALSE(page->Btn_AdvGem->GetNode().IsActive());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "the daily free gift pressed twice before the server's answer is claimed once") {
    OpenShop(2, 0);
    REQUIRE_FALSE(page->IsGetedLoginGift());
    const ServedRequests claims(PlaneTcp::GetLoginGiftReward);
    Button& gift = Named<Button>(page->GetNode(), "Bg_DailyItem");
    // The handler is called twice without a frame between, so the second press comes before any
    // answer and before a window could cover the button.
    gift.OnClick();
    gift.OnClick();
    game.RunSeconds(2);
    CHECK(claims.Count() == 1);
    // One request alone would not show a reward window opened twice, so the windows are counted as
    // well.
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    CHECK(page->IsGetedLoginGift());
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InShop, "a chest tapped twice before the server answers is asked for and opened once") {
    // Each way to a chest brings its own steps, which take the fixture as an argument: the table
    // is built once, and each subcase then runs against its own game.
    struct Case {
        const char* what;
        /// Leaves the button to tap twice in reach.
        std::function<void(InShop&)> before;
        const char* button;
        PlaneTcp::ReqType request;
    };
    const Case cases[] = {
        {"the free obsidian chest",
         [](InShop& shop) {
             Manager<DailyAllowances>().mLastLegendBoxAdTimestamp = 1;
             shop.ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
             shop.game.RunSeconds(1.2);
         },
         "Page_Shop/Btn_Free_O", PlaneTcp::BuyBoxOne},
        {"a golden chest bought again for gems", [](InShop& shop) { shop.BuyGoldenChest(); },
         "UI_OpenChest/Btn_BuyAgain", PlaneTcp::BuyBoxOne},
        {"a golden chest opened again with the last key",
         [](InShop& shop) {
             // Two keys: the first opens the chest here, and the second is the last one, which the
             // two taps then compete for.
             NewPlayer::Give(ItemType::eKeyGood, 2);
             OnServer([](backend::Ledger& ledger) {
                 ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(ItemType::eKeyGood), 2);
             });
             shop.ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
             shop.game.Tap("Page_Shop/Btn_Key_G");
             shop.game.WaitFor(UI_OpenChest::kName);
             const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
             REQUIRE(shop.game.RunUntil([&] { return once->IsRevealed(); }, 5));
         },
         "UI_OpenChest/Btn_BuyAgain_Key", PlaneTcp::BuyBoxOne},
    };
    // Each entry becomes a subcase of its own, so the body runs again from the start with a new
    // player for each.
    for (const Case& c : cases) {
        SUBCASE(c.what) {
            OpenShop(2, 500);
            c.before(*this);
            REQUIRE(playthrough::IsReachable(c.button));
            const int gems = Running<Wallet>().DiamondCount();
            // Made after the preparing steps, because two of them open a chest with this same kind
            // of request, which must not be counted.
            const ServedRequests asked(c.request);
            game.TapTwiceInOneFrame(c.button);
            game.WaitFor(UI_OpenChest::kName);
            game.RunSeconds(2);
            CHECK(asked.Count() == 1);
            // The free chest and the key cost no gems, and the repeat for gems costs 50. Charging
            // it twice would take 100, so one limit serves all three.
            CHECK(gems - Running<Wallet>().DiamondCount() <= 50);
            CheckNoDifferences(LedgerDifferences());
        }
    }
}

TEST_CASE_FIXTURE(
    InShop,
    "the fighter packs' arrows bring the next pack and the one before to the middle, in Arabic from the right") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        // Set before the shop opens, so that the page lays out its row in the direction of the
        // language.
        UseLanguage(language);
        OpenShop(1, 0);
        const Handle<Node> view = page->GetNode().FindDescendant("NewPlane_ScrollView");
        REQUIRE(view);
        const Handle<Node> cells = view->Find("Content");
        REQUIRE(cells->ChildCount() > 2);
        const float middle = UiRect::Of(*view).ScreenRect().Center().x;
        // Reads the card's place on the screen at each call, since every press of an arrow moves
        // the row.
        const auto centred = [&](size_t index) {
            return UiRect::Of(*cells->Children()[index]).ScreenRect().Center().x;
        };
        CHECK(centred(0) == doctest::Approx(middle).epsilon(0.01));
        // The next pack lies on the side where the row goes on: right, or left in Arabic.
        CHECK((centred(1) < middle) == (language == "AR"));
        // The arrow named R leads to the next pack in both languages, and L back to the one
        // before: the middle goes from pack 0 to 1, then to 2, and then to 1 again.
        game.Tap("Page_Shop/Btn_NewPlane_R");
        game.RunSeconds(1.5);
        CHECK(centred(1) == doctest::Approx(middle).epsilon(0.01));
        game.Tap("Page_Shop/Btn_NewPlane_R");
        game.RunSeconds(1.5);
        CHECK(centred(2) == doctest::Approx(middle).epsilon(0.01));
        game.Tap("Page_Shop/Btn_NewPlane_L");
        game.RunSeconds(1.5);
        CHECK(centred(1) == doctest::Approx(middle).epsilon(0.01));
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&page->GetNode()), true);
        game.RunSeconds(0.3);
    }
}

TEST_CASE(
    "the stage gifts slide in to rest on their first card in the middle, the next card's edge beside it, also in "
    "a row laid out from the right") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        // Made inside the loop and not taken as the case's fixture, so each direction has a new
        // game and a page laid out for it from the start.
        InShop shop;
        UseLanguage(arabic ? "AR" : "English");
        shop.OpenShop(3, 0);
        Purchases& purchases = Running<Purchases>();
        // Takes the first-pay card out of the row, so that StageGift_0 is really the first card.
        if (purchases.mPaymentKAC_) purchases.mPaymentKAC_->clear_specialgift();
        PlaceFiveStageGifts(purchases);
        // Lets all five gifts appear, though the player's stage would place only the first three,
        // so the row is long enough to slide.
        purchases.mPurchaseType_ = Purchases::PurchaseType::eIOS_Examine;
        shop.page->InitStageGiftInfo();
        shop.game.Step(1);
        // The slide is started by hand and given time to come to rest, as the places are measured
        // only after it.
        shop.page->ScrollStageGiftRect();
        shop.game.RunSeconds(3);
        const UiRect& view = UiRect::Of(shop.page->StageGift_ScrollView->GetNode());
        const Node& content = shop.page->StageGift_ScrollView->Content().GetNode();
        const Handle<Node> first = content.FindDescendant("StageGift_0");
        const Handle<Node> second = content.FindDescendant("StageGift_1");
        REQUIRE(first);
        REQUIRE(second);
        const Rect seen = view.ScreenRect();
        const Rect card = UiRect::Of(*first).ScreenRect();
        CHECK(std::abs(card.Center().x - seen.Center().x) < 2.f);
        CHECK(card.x >= seen.x);
        CHECK(card.x + card.width <= seen.x + seen.width);
        // The next card shows an edge of a few dozen pixels, on the side that the row runs to.
        const Rect next = UiRect::Of(*second).ScreenRect();
        // The part of the next card that lies inside the view. From the left, a view from 60 to
        // 660 and a card that begins at 630 show 30. From the right it is the card's right edge
        // less the view's left edge.
        const float edge = arabic ? next.x + next.width - seen.x : seen.x + seen.width - next.x;
        CHECK(edge >= 24.f);
        // An upper limit as well: less than a fifth of a card, so that the first card keeps the
        // middle and the next is only hinted at.
        CHECK(edge < 0.2f * card.width);
    }
}

TEST_CASE_FIXTURE(InShop, "a pack's contents read at the usual size under tiles large enough to tell apart") {
    OpenShop(3, 0);
    Purchases& purchases = Running<Purchases>();
    PlaceFiveStageGifts(purchases);
    purchases.mPurchaseType_ = Purchases::PurchaseType::eIOS_Examine;
    page->InitStageGiftInfo();
    game.RunSeconds(1);
    // Counted so that the case cannot pass on an empty shop, where the loop below would have
    // nothing to check.
    int cards = 0;
    std::vector<Handle<Node>> shown;
    for (const ScrollView* carousel : {page->StageGift_ScrollView.Get(), page->NewPlane_ScrollView.Get()}) {
        for (const Handle<Node>& card : carousel->Content().GetNode().Children())
            if (card->IsActive()) shown.push_back(card);
    }
    for (const Handle<Node>& card : shown) {
        ++cards;
        CAPTURE(card->Name());
        // The kinds of card have different names for their description, and a card has at most
        // some of them. A name that a card lacks is passed over, not counted as a fault.
        for (const char* words : {"Text_Gift_Desc", "Text_PlanePack_Desc"}) {
            if (const Handle<Node> desc = card->FindDescendant(words)) {
                const Text& text = *desc->GetComponent<Text>();
                CHECK(text.Layout().fontSize >= 22.f);
                // Across the card, not a column beside the tiles.
                CHECK(UiRect::Of(*desc).Width() >= 0.6f * UiRect::Of(*card).Width());
            }
        }
        for (const char* tile : {"Gift_Item", "SpecialGiftCometMain_Item", "PlanePack_Item"}) {
            if (const Handle<Node> cell = card->FindDescendant(tile)) CHECK(UiRect::Of(*cell).Width() >= 96.f);
        }
    }
    // The first-pay card, the stage gifts and a fighter pack.
    CHECK(cards >= 3);
}

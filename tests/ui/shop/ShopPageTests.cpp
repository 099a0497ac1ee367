/*
 * Plays the shop as a player would: it sets stage, gems or keys, opens the page or the main menu,
 * taps buttons by their path, and checks what reaches the wallet and the equipment bag. Balances
 * are read just before a purchase and compared by difference, so what the player owned earlier
 * does not matter. Purchases take game time, so the tests run the game until the goods arrive,
 * then a little longer, and ask LedgerDifferences last. The remaining tests call the page or the
 * chest window directly, to check countdowns, texts and the wish.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "framework/NotBuiltYet.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/HangarRequests.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/rules/BoxDraw.h"
#include "game/sync/Tips.h"
#include "support/Screenshot.h"
#include "support/client/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/hangar/InHangar.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_OpenChest.h"

namespace {

/// The shop page, with the chests that the equipment menu brings.
struct InShop : InHangar {
    // Stage, gems and the menu's flag are set before the page opens, so it is built with them in
    // place. The listener joins only after the 1.5 seconds of opening, so `asked` holds nothing
    // that was requested while the page was still coming up.
    void OpenShop(int stage, int gems) {
        ReachStage(stage);
        GiveGems(gems);
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
        game.RunSeconds(1.5);
        OnPlayerAskedForUnbuilt().Add([this](std::string_view feature) { asked.emplace_back(feature); });
    }

    // The buttons are tapped by path right after this, so the page gets 0.2 seconds to take up its
    // new position first.
    void ScrollTo(int section) {
        page->ScrollToItemImmediately(section, 0.f);
        game.RunSeconds(0.2);
    }

    // Empty until OpenShop has run. The lesson's test goes through the main menu instead and must
    // not use it.
    Handle<Page_ShopSAComponent> page;
    // Names of features the player asked for that are not built yet, in the order they were asked
    // for.
    std::vector<std::string> asked;
};

}  // namespace

// Stages count from 0, so 9 is the tenth stage, and its 750 gold an hour are 750 / 60 = 12.5 a
// minute.
TEST_CASE_FIXTURE(InShop, "at 12.5 idle gold a minute the third gold pack gives 55000 gold for its gems") {
    // The tenth stage brings 750 gold an hour.
    OpenShop(9, 300);
    // Packs count from 0 as well: 2 is the third pack, the same number as in Btn_BuyCoin_2 below.
    CHECK(page->GetGoldCount(2) == 55000);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_CoinGroup);
    game.Tap("Page_Shop/Btn_BuyCoin_2");
    // Nothing is bought before the question is answered yes.
    game.WaitFor("UI_Tips_SpendGem/Btn_Confirm");
    CHECK(Running<Wallet>().DiamondCount() == gems);
    game.Tap("UI_Tips_SpendGem/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + 55000; }, 10));
    game.RunSeconds(1);
    // The same balance is checked again after another second: gold granted twice would satisfy the
    // wait above for a moment, but not this line.
    CHECK(Running<Wallet>().GoldCount() == gold + 55000);
    CHECK(Running<Wallet>().DiamondCount() == gems - 240);
    const auto differences = LedgerDifferences();
    // CAPTURE prints its value only when a later check in the same scope fails, so it has to stand
    // before the CHECK for the differences to be readable.
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop,
                  "past stage 6 with no wish, ten golden chests open the wishing bottle and send nothing; with "
                  "a wish they are bought once") {
    // 2000 gems are far more than the 540 that ten chests cost, so the first tap cannot be held
    // back by the price, only by the missing wish.
    OpenShop(7, 2000);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ShopPage");
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    game.RunSeconds(2);
    // Either outcome will do: the window opens, or the request for it is reported once as a
    // feature not built yet.
    CHECK((game.IsOpen("UI_WishingBottle") || std::ranges::count(asked, "UI_WishingBottle") == 1));
    CHECK_FALSE(game.IsOpen(UI_OpenChest::kName));
    CHECK(Running<Wallet>().DiamondCount() == gems);
    CHECK(LedgerDifferences().empty());
    UI_Manager::GetInstance()->RemoveWindowByName("UI_WishingBottle");

    // A wish is kept as one number, the table's number times 1000 plus the row, so this one means
    // row 3 of the weapon table.
    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + 3;
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 10; }, 10));
    game.RunSeconds(1);
    // Ten single chests at 60 gems would be 600; the set costs 540. A second payment would leave
    // gems - 1080 and fail here.
    CHECK(Running<Wallet>().DiamondCount() == gems - 540);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop, "a golden chest for gems shows its piece, and the same chest again costs ten gems less") {
    OpenShop(2, 500);
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Gem_G");
    game.WaitFor(UI_OpenChest::kName);
    // The handle is taken once and serves the repeat too, because buying again plays in the window
    // that is already open.
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 60);
    // This is the price of the next chest, 60 - 10 = 50, offered before anything more is paid.
    CHECK(once->CostCount() == 50);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("OpenChest");

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    // The bag is awaited before the reveal. Straight after the tap IsRevealed could still be
    // answering for the first piece, and the checks would then run too early.
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    // Both chests together: 60 + 50 = 110.
    CHECK(Running<Wallet>().DiamondCount() == gems - 110);
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop, "the first chest's lesson opens the free obsidian chest, and the next one wears its piece") {
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    ReachStage(1);
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    // Cleared beforehand, so that finding it set after the reveal shows that this very opening set
    // it.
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
    game.Tap("UI_MainMenu/Btn_Free_O");
    game.WaitFor(UI_OpenChest::kName);
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(Manager<TutorialFlags>().mOpenTreasureBoxTag_);
    // The piece just drawn is the last in the bag. The pointer is kept so that the end of the test
    // can ask about this piece and not some other one.
    const auto piece = Running<EquipmentBag>().mAllEquipmentsList_.back();

    // The window is closed only once a lesson is running again, since the steps that follow belong
    // to that lesson.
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
    // The lesson has to end by itself once the piece is put on; nothing here stops it.
    REQUIRE(game.RunUntil([] { return !UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
    CHECK(piece->mEquiped_);
    game.RunSeconds(1);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE("a countdown shows its two largest units, and says that time is running out") {
    NewPlayer game;
    struct Case {
        int seconds;
        std::string shown;
    };
    // A unit of zero is left out and no smaller one takes its place: 3600 + 30 is one hour, no
    // minutes and 30 seconds, and reads "1h", not "1h 30s". In the same way 86400 + 3600 + 1 loses
    // its second and reads "1d 1h".
    for (const Case& c : {Case{86400 + 3600 + 1, "1d 1h"}, Case{86400, "1d"}, Case{3600 + 60 + 1, "1h 1m"},
                          Case{3600 + 30, "1h"}, Case{61, "1m 1s"}, Case{120, "2m"}, Case{59, "59s"}}) {
        CAPTURE(c.seconds);
        // The expected text is built from the game's own tip, so the test fixes the units and not
        // the wording around them.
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
    // The first tip stays up to 8 draws, the second takes over at 9, and at 10 neither is shown.
    for (const Case c : {Case{0, true, false}, Case{8, true, false}, Case{9, false, true}, Case{10, false, false}}) {
        CAPTURE(c.done);
        Manager<BoxLuck>().mLuckyDrawDoTimes_ = c.done;
        // Changing the counter does not touch the page, so the texts are brought up to date by
        // hand in each round.
        page->CheckLegendMustEpicText();
        CHECK(page->Text_ObsidianChestx1_Tips1->GetNode().IsActiveSelf() == c.tips1);
        CHECK(page->Text_ObsidianChestx1_Tips2->IsActiveSelf() == c.tips2);
        // After 8 draws the number shown is 9 - 8 = 1.
        if (c.done == 8)
            CHECK(page->Text_ObsidianChestx1_Tips1->GetText() == Format(Localizer::Get("Shop_PurpleIn"), 1));
    }
}

TEST_CASE_FIXTURE(InShop, "with keys the chest is opened and offered again for a key, until none is left") {
    // The two keys are given on the device and granted on the server alike; with only one of the
    // two, the ledger comparison at the end would find a difference. Both happen before the shop
    // opens.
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
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == 1);
    // One of the two keys is left, so the repeat is offered for a key and the gem button stays
    // hidden.
    CHECK(once->Btn_BuyAgain_Key->GetNode().IsActiveSelf());
    CHECK_FALSE(once->Btn_BuyAgain->GetNode().IsActiveSelf());
    game.Tap("UI_OpenChest/Btn_BuyAgain_Key");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == 0);
    // With no key left, a repeat after a key opening asks the full price.
    CHECK(once->Btn_BuyAgain_OnePrice->GetNode().IsActiveSelf());
    CHECK_FALSE(once->Btn_BuyAgain_Key->GetNode().IsActiveSelf());
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop,
                  "a piece up to three rows below the wished one meets the wish; only the wished row starts "
                  "the count again") {
    OpenShop(7, 0);
    // Row 5 leaves room for the case four rows lower, which is row 1.
    const int wishedRow = 5;
    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + wishedRow;
    struct Case {
        int row;
        bool met;
        int count;
    };
    // Row 1 is four below the wish and misses it, row 2 is three below and meets it but still
    // counts as an opening, and row 5 is the wish itself and leaves the count at 0.
    for (const Case c : {Case{wishedRow - 4, false, 1}, Case{wishedRow - 3, true, 1}, Case{wishedRow, true, 0}}) {
        CAPTURE(c.row);
        // Both values outlive the window, so each round sets them back; otherwise a wish met in
        // one case would still read as met in the next.
        Manager<HangarRequests>().mReadyToShowWishOver_ = false;
        Manager<UserDistinctOffer>().UD_OpenWishBoxTimes_ = 0;
        const auto piece =
            std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(tables::Weapon::kNumber, c.row, 1));
        REQUIRE(piece);
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
        // The window is handed its piece directly, so neither a purchase nor luck decides which
        // row is tested.
        window->SetOpenType(TreasureType::eTreasureGold, true, true, {piece});
        CHECK(Manager<HangarRequests>().mReadyToShowWishOver_ == c.met);
        CHECK(Manager<UserDistinctOffer>().UD_OpenWishBoxTimes_ == c.count);
        // Each round removes its window and lets the game run briefly, so that the next one starts
        // with a window of its own.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()), true);
        game.RunSeconds(0.2);
    }
}

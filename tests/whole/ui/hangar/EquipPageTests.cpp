/*
 * Plays the hangar's equipment page in a running game through taps, then compares what the page
 * shows with the game's own state and with the server's ledger. The shared fixture puts a piece on
 * both sides, opens the page unlocked, finds a piece's cell in the bag and wears it through its
 * pop-up. Pieces are given before the page opens, or are followed by a refresh of "UpdateEquipUI"
 * where the page must notice them later. The tests go from wearing and swapping, through the
 * forge's hint, lesson and paid offer, to the texts and figures that the page shares with other
 * windows.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/Tips.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Weapon.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "ui/hangar/UI_AllStats.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"
#include "ui/menu/tutorial/GameTutorSteps.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed_Fuse.h"
#include "ui/widgets/cells/RowCell.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The equipment page of a player who has won the first chests.
struct OnEquipPage : InHangar {
    /// A piece in the bag here and on the server.
    std::shared_ptr<BaseEquipmentData> Give(TableId table, std::string_view row) {
        // The game's bag and the server's ledger are filled separately. With one of the two left
        // out, the tests that end by comparing both sides would report this piece as a difference.
        auto piece = NewPlayer::Give(table, row);
        // The server knows a piece by one number: the kind times the table factor, plus the row
        // times the row factor, plus the level. The level is part of it, so the same piece one
        // level higher is another id.
        const auto id = static_cast<uint32_t>(piece->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                              piece->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + piece->mLv_);
        // The second part of the id is the suit, 0 for a piece given here. The id is copied into
        // the callback and is worked out from the piece as it was given, before any upgrade.
        OnServer([id](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1);
        });
        return piece;
    }

    // Opens the page on its own, not through the main menu, so its nodes are found under
    // "Page_Equip". The half second lets it settle before the first tap.
    void OpenPage() {
        // The flag has to be on before the page is made. With it off the page lies under a lock
        // mask, as the test of the locked page shows, and taps on its controls would not arrive.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
        game.RunSeconds(0.5);
    }

    /// Opens the piece's window from its place in the bag.
    void OpenFromBag(const std::shared_ptr<BaseEquipmentData>& piece) {
        // The list follows the tab that is open, so the piece must belong to the tab shown;
        // otherwise the search ends at the REQUIRE below.
        const auto& bag = page->BagList();
        // The search goes by the pointer, not by row and level, so two pieces of the same row are
        // told apart.
        const auto place = std::ranges::find(bag, std::static_pointer_cast<BaseItemData>(piece));
        REQUIRE(place != bag.end());
        const int index = static_cast<int>(place - bag.begin());
        // The bag's cells lie in rows of five, and a row is named after its first and last place.
        // Place 7 gives 7 / 5 * 5 = 5, so the row is "Cell 5 to 9" and the cell in it P2.
        game.Tap(Format("Page_Equip/Cell {0} to {1}/P{2}/EquipItem", index / 5 * 5, index / 5 * 5 + 4, index % 5));
        game.WaitFor(UI_Equip_Popup::kName);
        // Makes sure that the tap met this piece and not a neighbour, which could look the same.
        REQUIRE(UI_Manager::Find<UI_Equip_Popup>()->Data() == piece);
    }

    /// Opens the piece's window from its place in the bag, and wears it.
    void WearFromBag(const std::shared_ptr<BaseEquipmentData>& piece) {
        // A piece can be put on directly while a slot of its kind is free. For a third chip the
        // pop-up closes as well, but the page then asks for a slot, and the caller has to answer.
        OpenFromBag(piece);
        game.Tap("UI_Equip_Popup/Btn_Equip");
        game.WaitUntilGone(UI_Equip_Popup::kName);
        // The piece flies to its slot after the window has gone; the checks that follow read the
        // page once that is over.
        game.RunSeconds(1);
    }

    /// Two pieces of a kind that forges from three, and the bag's offer of the third.
    std::shared_ptr<BaseEquipmentData> OfferThirdPiece() {
        // The first copy needs no name here, since the bag keeps it. Two copies in hand leave
        // exactly one missing from the three that the forge takes.
        Give(tables::Weapon::kTable, "PulsePurple");
        auto held = Give(tables::Weapon::kTable, "PulsePurple");
        EquipmentBag& bag = Running<EquipmentBag>();
        bag.mPaymentEquipmentOpenTag_ = true;
        // The tag is set before the bag is asked to work out its offer. The REQUIRE then stops the
        // test early if no offer, or more than one, came of it.
        bag.UpdateOfferFor(*held);
        REQUIRE(bag.GetPaymentEquipmentList().size() == 1);
        return held;
    }

    // Empty until a test opens the page itself. The tests that get there through the main menu's
    // icon leave it empty and must not use it.
    Handle<Page_EquipSAComponent> page;
};

}  // namespace

TEST_CASE_FIXTURE(OnEquipPage, "the slots show what is worn, the bag the rest, and a tab only its kind") {
    // Both are given and left unworn, so they belong in the bag, while the weapon that the new
    // player already wears belongs in its slot and nowhere else.
    const auto armor = Give(tables::Armor::kTable, "AlloyBlue");
    const auto chip = Give(tables::Chip::kTable, "SalvageWhite");
    OpenPage();
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(page->SlotCell(EquipGoodPos::eWeapon));
    CHECK(page->SlotCell(EquipGoodPos::eWeapon)->GetEquipData() == weapon);
    // A slot with nothing in it has no cell at all, so other tests check that a cell is there
    // before they read its piece.
    CHECK_FALSE(page->SlotCell(EquipGoodPos::eArmor));
    // The list is read anew at each call, so the same check serves before and after a change of
    // tab. Counting to exactly one also catches a piece listed twice.
    const auto holds = [&](const auto& piece) {
        return std::ranges::count(page->BagList(), std::static_pointer_cast<BaseItemData>(piece)) == 1;
    };
    CHECK(holds(armor));
    CHECK(holds(chip));
    CHECK_FALSE(holds(weapon));

    // The third tab, counted from 0, keeps the armour and drops the chip. The reset then goes back
    // to tab 0, where the chip must appear again.
    game.Tap("Page_Equip/Toggle_2");
    CHECK(page->ShowTag() == 2);
    CHECK(holds(armor));
    CHECK_FALSE(holds(chip));
    page->ResetToggle();
    CHECK(page->ShowTag() == 0);
    CHECK(holds(chip));
}

TEST_CASE_FIXTURE(OnEquipPage,
                  "a piece worn from the bag flies into its slot; with both chip slots taken the player "
                  "chooses one") {
    const auto armor = Give(tables::Armor::kTable, "AlloyBlue");
    // Two chips of one row and one of another: the checks below compare pointers, so the two alike
    // cannot be taken for one another.
    const auto chips =
        std::array{Give(tables::Chip::kTable, "SalvageWhite"), Give(tables::Chip::kTable, "SalvageWhite"),
                   Give(tables::Chip::kTable, "OverclockWhite")};
    OpenPage();
    WearFromBag(armor);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor) == armor);
    REQUIRE(page->SlotCell(EquipGoodPos::eArmor));
    CHECK(page->SlotCell(EquipGoodPos::eArmor)->GetEquipData() == armor);

    // With both slots free no choice is asked: the first chip takes the left slot and the second
    // the right.
    WearFromBag(chips[0]);
    WearFromBag(chips[1]);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftMicrochip) == chips[0]);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eRightMicrochip) == chips[1]);
    // The left and the right slot are both taken now, so the pop-up closes and the page puts up
    // its panel of choice instead of wearing the chip at once.
    WearFromBag(chips[2]);
    game.WaitFor("Page_Equip/ExcahngePanel");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EquipExchange");
    // The second arrow stands for the right slot: the third chip replaces the second one, and the
    // first stays on the left.
    game.Tap("Page_Equip/SelectArrow2");
    game.RunSeconds(1);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftMicrochip) == chips[0]);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eRightMicrochip) == chips[2]);
    // The slot and the piece each keep a record of what is worn. The chip that was pushed out must
    // have its own mark cleared too, or it would still count as worn in the bag.
    CHECK_FALSE(chips[1]->mEquiped_);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EquipPage");
    CheckNoDifferences(LedgerDifferences());
}

// A chip has two slots it can go to, which makes it the piece to try here: a second tap that still
// counted would find the left slot full and go on to the right one.
TEST_CASE_FIXTURE(OnEquipPage, "a chip's wear tapped twice while its window closes fills one slot") {
    const auto chip = Give(tables::Chip::kTable, "SalvageWhite");
    OpenPage();
    OpenFromBag(chip);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    // Two frames are too few for the window to have closed, so the second tap falls on a button
    // that is still there.
    game.Step(2);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    game.RunSeconds(1);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftMicrochip) == chip);
    CHECK_FALSE(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eRightMicrochip));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(OnEquipPage, "three copies of a piece that forges light the forge's hint") {
    OpenPage();
    // The hint is read once before the copies come, so that the later check shows a change and not
    // a hint that was lit all along.
    const bool before = page->IsForgeHintShown();
    CHECK_FALSE(before);
    for (int copy = 0; copy < 3; ++copy) Give(tables::Chip::kTable, "SalvageWhite");
    // The copies were given behind the page's back. The refresh makes it count them again, and one
    // frame is enough for the hint to show.
    UI_Manager::Refresh("UpdateEquipUI");
    game.Step();
    CHECK(page->IsForgeHintShown());
}

TEST_CASE_FIXTURE(OnEquipPage, "the forge's lesson waits until a piece's pop-up has closed, and then starts") {
    // The stage and the two flags together put the player where the lesson may come. They are set
    // before the page opens, so that the one thing still lacking is the third copy.
    Running<PlayerProgress>().mAchieveStage_ = 3;
    TutorialFlags& flags = Manager<TutorialFlags>();
    flags.mOpenTreasureBoxTag_ = true;
    flags.mEquipComposeTeachTag_ = false;
    OpenPage();
    // A single copy lets the pop-up open without anything to forge, so no lesson can be running
    // before the window is up.
    const auto piece = Give(tables::Chip::kTable, "SalvageWhite");
    UI_Manager::Refresh("UpdateEquipUI");
    game.RunSeconds(0.5);
    OpenFromBag(piece);

    // The third copy comes while the pop-up is open, as after an upgrade.
    for (int copy = 0; copy < 2; ++copy) Give(tables::Chip::kTable, "SalvageWhite");
    UI_Manager::Refresh("UpdateEquipUI");
    // A full second, so that a lesson which comes late and not at once would also be caught.
    game.RunSeconds(1);
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    // The hint is not held back by the pop-up; the lesson is. A lit hint also proves that the
    // three copies have been counted, so the lesson is truly waiting.
    CHECK(page->IsForgeHintShown());

    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    // No refresh is sent after the close. The lesson has to start from the closing itself, or a
    // player would not see it until something else changed the bag.
    const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    REQUIRE(running);
    CHECK(running->Name == "Tap_Merge");
}

TEST_CASE_FIXTURE(OnEquipPage, "the forge's lesson waits while the page is locked, and starts once it opens") {
    Running<PlayerProgress>().mAchieveStage_ = 3;
    TutorialFlags& flags = Manager<TutorialFlags>();
    flags.mOpenTreasureBoxTag_ = true;
    flags.mEquipComposeTeachTag_ = false;
    // OpenPage would switch this flag on, so the page is opened by hand here, with the flag off.
    flags.mEquipMenuOpenTag_ = false;
    page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
    for (int copy = 0; copy < 3; ++copy) Give(tables::Chip::kTable, "SalvageWhite");
    UI_Manager::Refresh("UpdateEquipUI");
    game.RunSeconds(1);
    // The lock mask lies over the forge's button: a lesson marking it would hold every touch.
    const auto forge = Journey::FindAll("Page_Equip/Btn_Merge");
    // The line after this takes the first match, so there must be exactly one button of that path.
    REQUIRE(forge.size() == 1);
    // No point of the button can be reached by a touch, because the mask covers it. This shows
    // that the page is really locked while the lesson is absent.
    CHECK_FALSE(Pointers::FindReachablePoint(*forge.front()).has_value());
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    CHECK(page->IsForgeHintShown());

    // The order matters: the flag first, then the page's own look at it, which lifts the lock, and
    // last the refresh, which gives the waiting lesson its chance to start.
    flags.mEquipMenuOpenTag_ = true;
    page->CheckEquipOpen();
    UI_Manager::Refresh("UpdateEquipUI");
    game.RunSeconds(1);
    const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    REQUIRE(running);
    CHECK(running->Name == "Tap_Merge");
}

TEST_CASE_FIXTURE(OnEquipPage, "the recast's announcement on entering the page gives way to the forge's lesson") {
    // This test enters the page as a player does, through the menu's icon, so the menu must be up
    // before its state is changed.
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    game.RunSeconds(1);
    // The recast opens at this stage, and the pieces of a fusion come.
    Running<PlayerProgress>().mAchieveStage_ = UnlockStages::UL_EquipRecast;
    TutorialFlags& flags = Manager<TutorialFlags>();
    flags.mEquipMenuOpenTag_ = true;
    flags.mOpenTreasureBoxTag_ = true;
    flags.mEquipComposeTeachTag_ = false;
    const auto menu = UI_Manager::Find<UI_MainMenu>();
    // The announcement must really be due. If the menu did not take it up here, its absence at the
    // end would prove nothing.
    REQUIRE(menu->CheckUnlockAndShowFlyEffect({}, UnlockStages::UL_EquipRecast));
    // The two cases differ in when the lesson becomes possible. Doctest runs the whole body once
    // for each, with a new fixture, and the checks after them hold for both.
    SUBCASE("the third copy is there as the page opens") {
        for (int copy = 0; copy < 3; ++copy) Give(tables::Chip::kTable, "SalvageWhite");
        game.Tap("UI_MainMenu/Icon2");
    }
    SUBCASE("the third copy comes a moment after, before the announcement") {
        for (int copy = 0; copy < 2; ++copy) Give(tables::Chip::kTable, "SalvageWhite");
        game.Tap("UI_MainMenu/Icon2");
        // The page is entered with two copies, so there is no lesson yet, and the announcement is
        // still to come when the third copy arrives 0.2 seconds later.
        game.RunSeconds(0.2);
        Give(tables::Chip::kTable, "SalvageWhite");
        UI_Manager::Refresh("UpdateEquipUI");
    }
    REQUIRE(game.RunUntil([] { return UI_TutorManager::GetInstance()->IsTutoring(); }, 3));
    REQUIRE(UI_TutorManager::GetInstance()->GetCurrentRunningTutorData()->Name == "Tap_Merge");
    // Leaves the announcement time to come up over the running lesson, if it were still going to.
    game.RunSeconds(2);
    // Before, the announcement, which waits for a tap, came over the lesson and covered its marked forge button.
    CHECK_FALSE(UI_Manager::Find<UI_Main_SkillEquip_Unlock>());
    // The page sits inside the menu here, so its button is named under the menu's window and not
    // under "Page_Equip".
    game.Tap("UI_MainMenu/Btn_Merge");
    game.WaitFor("UI_Equip_Forge");
    // Reaching the forge is what the lesson asks for, so it has to end by itself and leave the
    // touches free.
    CHECK(game.RunUntil([] { return !UI_TutorManager::GetInstance()->IsTutoring(); }, 3));
}

TEST_CASE_FIXTURE(OnEquipPage, "a page made again shows the pieces' own pictures from its first frame") {
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    // The picture to expect is loaded by the piece's own path, apart from the page, so a
    // placeholder in the slot cannot pass for it.
    const std::shared_ptr<Sprite> own = Assets::Load<Sprite>(weapon->mIconSpritePath_);
    REQUIRE(own);
    // The menu makes its page in the middle of a frame, and that frame is drawn.
    const auto pictureOnFirstFrame = [&] {
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        Handle<Node> window;
        // The action writes to a local variable by reference, so this function must not go on
        // until it has run. RunUntil stays here until the window is set.
        Manager<DelayedActions>().PushActionNextFrame(
            [&] { window = UI_Manager::GetInstance()->CreateAndAddWindowByName("Page_Equip", UILayer::kCommon); });
        REQUIRE(game.RunUntil([&] { return bool(window); }));
        page = window->GetComponent<Page_EquipSAComponent>();
        REQUIRE(page->SlotCell(EquipGoodPos::eWeapon));
        // The icon is read with no further step in between: one more frame could hide a picture
        // that came late.
        return page->SlotCell(EquipGoodPos::eWeapon)->mIcon->GetSprite();
    };
    // The first page serves just to have been there once; what it shows is not checked, since the
    // test is about the page made after it.
    pictureOnFirstFrame();
    game.RunSeconds(0.5);
    // The old window is removed and given two frames to go, so that the next call builds a new
    // page and does not find this one.
    UI_Manager::GetInstance()->RemoveWindowByObj(page->GetNode(), true);
    game.Step(2);
    CHECK(pictureOnFirstFrame() == own);
}

TEST_CASE_FIXTURE(OnEquipPage, "the bag's offer of a forge's third piece sells it for gems, and the server agrees") {
    // The tips are kept in the order shown and compared as a whole, so an extra tip fails the
    // check as well as a missing one.
    std::vector<int> tips;
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });
    const auto held = OfferThirdPiece();
    EquipmentBag& bag = Running<EquipmentBag>();
    const int price = UI_OfferGift_YouNeed_Fuse::PriceOf(*held);
    const int gems = Running<Wallet>().DiamondCount();
    // The first half of the test needs a player who cannot pay. A richer new player would buy at
    // the first tap.
    REQUIRE(gems < price);
    OpenPage();

    // The offer leads the bag.
    game.Tap("Page_Equip/Cell 0 to 4/P0/EquipItem");
    game.WaitFor(UI_OfferGift_YouNeed_Fuse::kName);
    game.RunSeconds(0.5);
    const auto offer = UI_Manager::Find<UI_OfferGift_YouNeed_Fuse>();
    REQUIRE(offer);
    // The price on the window, the price in its text and the one worked out from the piece must be
    // the same number, as the gems given later rest on it.
    CHECK(offer->mCostGem == price);
    CHECK(offer->Text_Price->GetText() == ToText(price));
    // More than the player holds: red on a greyed face.
    CHECK((offer->Text_Price->GetColor().r > 0.6f && offer->Text_Price->GetColor().g < 0.35f));
    CHECK_FALSE(button_look::LooksAbleToAct(offer->Btn_BuyFuse->GetNode()));
    // Of the two lines of advice one shows at a time. The one here names the piece, so that the
    // player knows what the third copy is for.
    CHECK(offer->Text_Tips_Fuse_1->GetNode().IsActiveSelf());
    CHECK_FALSE(offer->Text_Tips_Fuse_2->GetNode().IsActiveSelf());
    CHECK(offer->Text_Tips_Fuse_1->GetText().find(held->mName_()) != std::string::npos);
    Screenshot().Keep("UI_OfferGift_YouNeed_Fuse");

    // Too few gems: the gem tip and its shop, and nothing is sent.
    game.Tap("Btn_BuyFuse");
    game.Step(2);
    CHECK(tips == std::vector<int>{Tips::kNotEnoughGemsTip});
    // The removal reports whether there was such a window, so this line both checks that the gem
    // shop came up and clears it away for the next tap.
    CHECK(UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem", true));
    game.RunSeconds(0.5);
    // Exactly what is missing: at a price of 300 with 80 held, 220 are given. The purchase must
    // then leave 0, which shows that the price was taken once.
    GiveGems(price - gems);
    game.Tap("Btn_BuyFuse");
    game.WaitUntilGone(UI_OfferGift_YouNeed_Fuse::kName);
    game.RunSeconds(1);
    // Once the third piece is bought the offer has no more reason to stand. The count of three is
    // the two held and the one bought.
    CHECK(bag.GetPaymentEquipmentList().empty());
    CHECK(bag.CountOwnedPieces(held->mDataTypeIndex_, held->mDataIndex_) == 3);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(OnEquipPage,
                  "a forge's third piece that the server sells after its offer has closed ends the offer") {
    const auto held = OfferThirdPiece();
    EquipmentBag& bag = Running<EquipmentBag>();
    // The offer is opened directly from the bag's list, without the page, so nothing but the bag
    // itself can tidy up after the sale.
    const auto offer = UI_OfferGift_YouNeed_Fuse::Open(bag.GetPaymentEquipmentList().front());
    REQUIRE(offer);
    game.RunSeconds(0.5);
    GiveGems(offer->mCostGem - Running<Wallet>().DiamondCount());

    // The tap and the removal come without a frame between them, so the window is gone before the
    // server can have answered.
    game.Tap("Btn_BuyFuse");
    UI_Manager::GetInstance()->RemoveWindowByName(UI_OfferGift_YouNeed_Fuse::kName, true);
    game.Step();
    // The handle no longer leads to a window. The answer that comes next has to be dealt with in
    // its absence.
    REQUIRE_FALSE(offer);
    REQUIRE(game.RunUntil([&] { return bag.CountOwnedPieces(held->mDataTypeIndex_, held->mDataIndex_) == 3; }, 10));
    game.RunSeconds(0.5);
    // The bag must drop the offer when the piece arrives, whether or not the window is there;
    // otherwise it would go on selling a third piece to a player who has three.
    CHECK(bag.GetPaymentEquipmentList().empty());
    CHECK(Running<Wallet>().DiamondCount() == 0);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(OnEquipPage, "the lesson's cut-out over the bag's first piece holds the bag still until it ends") {
    // Enough pieces for the bag to scroll.
    for (int piece = 0; piece < 30; ++piece) Give(tables::Armor::kTable, "AlloyBlue");
    // Without this flag the page would be locked, and the lesson's marks on it could not be
    // tapped.
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
    tutor.RunTutorWithName("Equip");
    const auto touch = [&] {
        // Gives the lesson's present step if it is one that waits for a touch, and null when no
        // lesson runs or the step is of another type. Callers therefore test the result first.
        const auto& lesson = tutor.GetCurrentRunningTutorData();
        return lesson ? std::dynamic_pointer_cast<UI_TutorTouchUIObjetExtend>(
                            lesson->GetDataByIndex(tutor.GetCurrentRunningDataIndex()))
                      : nullptr;
    };
    // Its first touch is the first chest's way back, which this player has taken already.
    REQUIRE(game.RunUntil([&] { return touch() != nullptr; }, 2));
    REQUIRE(touch()->WindowName_ == "UI_OpenChest");
    // Skips the chest's step by hand, so that the lesson goes on to the menu's icon, where this
    // player can follow it.
    tutor.GoNextTutor();
    // Each touch of the lesson takes a tap once its cut-out is open.
    const auto marks = [&](std::string_view control) {
        return game.RunUntil(
            [&] {
                // The step can name its control in two ways, by the node's name or by a name
                // assigned in the game, as "First" is. The layer must also let touches through, or
                // a tap would come too early. Gives false after five seconds.
                const auto step = touch();
                return step && (step->ControlName_ == control || step->ControlAssignName_ == control) &&
                       tutor.Layer()->UI_RayIgnore_->enable;
            },
            5);
    };
    REQUIRE(marks("Icon2"));
    game.Tap("UI_MainMenu/Icon2");
    REQUIRE(marks("First"));
    // Remembered to see later that the lesson moved on; the drag alone must not do that.
    const int marksFirst = tutor.GetCurrentRunningDataIndex();
    const Handle<Node> first = tutor.GetAssignTransform("First");
    REQUIRE(first);
    const Handle<ScrollView> bag = first->GetComponentInParent<ScrollView>();
    REQUIRE(bag);
    // A point where a touch really gets through to the piece, past the lesson's cover. The drag
    // and the tap both use it, and it serves as the measure of whether the piece has moved.
    const std::optional<Vec2> hole = Pointers::FindReachablePoint(*first);
    REQUIRE(hole);
    // The piece is noted before the drag. Afterwards the window that opens must be about this one,
    // not about a piece that slid under the cut-out.
    const auto marked = first->GetComponentInParent<RowCell>()->Data();

    SUBCASE("a drag begun in it leaves the piece under it, whose tap goes on with the lesson") {
        // Before, the drag scrolled the bag: the cut-out then lay over another piece, whose window opened under the
        // lesson with the cut-out over its material, and nothing led out.
        game.Drag(*hole, *hole + Vec2(0.f, 400.f));
        game.RunSeconds(1);
        CHECK(Pointers::FindReachablePoint(*first) == hole);
        game.TapAt(*hole);
        game.WaitFor(UI_Equip_Popup::kName);
        CHECK(UI_Manager::Find<UI_Equip_Popup>()->Data() == marked);
        // Opening the marked piece completes the step, and with it the bag's hold ends, which the
        // next check reads.
        REQUIRE(game.RunUntil([&] { return tutor.GetCurrentRunningDataIndex() > marksFirst; }, 2));
        CHECK(bag->IsEnabled());
        game.WaitFor("UI_Equip_Popup/Btn_Equip");
        game.RunSeconds(1);
        game.Tap("UI_Equip_Popup/Btn_Equip");
        REQUIRE(game.RunUntil([&] { return !tutor.IsTutoring(); }, 10));
    }
    SUBCASE("a lesson ended by force lets the bag scroll again") {
        // First the hold, then its release: without this check a bag that was never held would
        // pass too.
        CHECK_FALSE(bag->IsEnabled());
        tutor.ForceEndTutor();
        // Read straight after the forced end, with no frame between, so the release belongs to the
        // ending itself and not to a later update.
        CHECK(bag->IsEnabled());
    }
}

TEST_CASE_FIXTURE(OnEquipPage, "the bag's six tabs name their kinds in one size of letters") {
    OpenPage();
    // The letters get their size when the layout is worked out, so that is done now, before the
    // sizes are read.
    Layouts::Flush();
    const Handle<Node> tabs = page->GetNode().FindDescendant("Tabs");
    REQUIRE(tabs);
    std::vector<float> sizes;
    for (int k = 0; k < 6; ++k) {
        const Handle<Node> label = tabs->FindDescendant("Toggle_" + std::to_string(k));
        REQUIRE(label);
        const Handle<engine::Text> text = label->Find("Label")->GetComponent<engine::Text>();
        REQUIRE(text);
        // A label that does not fit could keep the common size by running over its edge, so equal
        // sizes alone would not be enough.
        CHECK_FALSE(text->Overflows());
        sizes.push_back(text->Layout().fontSize);
    }
    std::string shown;
    for (const float size : sizes) shown += std::to_string(size) + " ";
    CAPTURE(shown);
    // The sizes are compared exactly, not nearly. Six were added above, so there is a first one to
    // compare with.
    CHECK(std::ranges::all_of(sizes, [&](float size) { return size == sizes.front(); }));
}

TEST_CASE_FIXTURE(OnEquipPage,
                  "the hangar names the plane's level and its present cap as the plane's own window does") {
    OpenPage();
    // The cap is one above the player's level: at player level 4 the plane can reach 5.
    const int cap = Running<PlayerProgress>().mRankLevel_ + 1;
    // The words in the brackets are joined by no-break spaces, which the expected text must have
    // too; with plain spaces the comparison fails.
    CHECK(game.Read("Page_Equip/Text_TMP_PlaneLevel") ==
          Format("Level {0} (max\u00A0{1}\u00A0for\u00A0your\u00A0player\u00A0level)",
                 Running<Roster>().GetPlayerPlaneData()->mLv_, cap));
}

TEST_CASE_FIXTURE(OnEquipPage,
                  "the hangar, all statistics and the player's own card give one attack, hit points and power") {
    // Before the pilots' stage the pilot adds nothing; from it on, it adds to all three. A worn piece with its bonuses
    // adds to the power beside the attack and hit points.
    int stage = 2;
    SUBCASE("before the pilots' stage") {
        // One below and one above the pilots' stage give the two sides of the change. Each case
        // replaces the starting value of 2.
        stage = UnlockStages::UL_PilotUpgrade - 1;
    }
    SUBCASE("past it") {
        stage = UnlockStages::UL_PilotUpgrade + 1;
    }
    CAPTURE(stage);
    // The stage is set before the piece is worn and the page opened, so that what is read below
    // was worked out at that stage.
    InHangar::ReachStage(stage);
    const auto piece = Give(tables::Weapon::kTable, "PulsePurple");
    OpenPage();
    WearFromBag(piece);
    // The figures are taken as the texts on screen, so the windows must also agree in how they
    // shorten and round a number.
    const std::string attack = game.Read("Page_Equip/Text_TMP_AtkNum");
    const std::string hp = game.Read("Page_Equip/Text_TMP_HpNum");
    const std::string power = game.Read("Page_Equip/Text_TMP_PowerNum");
    // Ties the page to the game's own sum. Without it the windows could agree with each other on a
    // wrong power.
    CHECK(power == Counts::CountText(Manager<GameQueries>().Power()));

    Open<UI_AllStats>(UI_AllStats::kName);
    CHECK(game.Read("UI_AllStats/Text_AtkNum") == attack);
    CHECK(game.Read("UI_AllStats/Text_HpNum") == hp);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_AllStats::kName, true);

    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_PlayerInfo");
    game.RunSeconds(0.5);
    CHECK(game.Read("UI_PlayerInfo/Text_Attack_Num") == attack);
    CHECK(game.Read("UI_PlayerInfo/Text_Hp_Num") == hp);
    CHECK(game.Read("UI_PlayerInfo/Text_Power_Num") == power);
}

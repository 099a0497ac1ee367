// The home base's item windows: levels raised step by step and sent at the close, shortages, and the undo of a
// refused request.

#include <doctest/doctest.h>

#include <set>

#include "data/items/BaseItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/state/Storage.h"
#include "game/sync/RewardGrants.h"
#include "net/NetHost.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/TestGame.h"
#include "support/player/HarmedTrips.h"
#include "tables/Cannon.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"
#include "ui/homeland/UI_HomeBossUp.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/homeland/UI_HomeDismantle.h"
#include "ui/homeland/UI_HomePlatformUp.h"
#include "ui/homeland/UI_Home_BuyPlatform.h"
#include "ui/homeland/UI_RescueHomeMaterial.h"
#include "ui/widgets/homeland/Bg_Boss_StatusSAComponent.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/homeland/AtHomeBase.h"

namespace {

/// A light cannon of the player's store, open in its window as the defence window's list opens it.
struct CannonInWindow : AtHomeBase {
    // Puts two light cannons of level 1 in the store and opens one of them. The window gets a
    // clone with a count of 1, so steps raise that single unit while the stock's record of two
    // stays as it was until the server answers.
    CannonInWindow() {
        GiveCannons(0, 1, 2);
        unit = Record(0, 1)->Clone();
        unit->mCount_ = 1;
        popup = OpenCannon(unit);
    }

    Handle<UI_HomeCannonPop> OpenCannon(const std::shared_ptr<HL_CannonData>& cannon) {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName);
        REQUIRE(window);
        auto placement = std::make_shared<HL_CannonConfigData>();
        // The position -1 stands for a cannon on no battery, as the defence window passes it when
        // one is picked from its list.
        placement->Init(cannon, -1);
        window->InitWith(placement, true);
        game.RunSeconds(0.5);
        return window;
    }

    // Taps the upgrade button and waits out each step. The close button is locked from the frame
    // after a tap until kTapShowSeconds have passed; the extra 0.05 seconds carry the wait past
    // that limit. The helper expects each tap to be accepted, so tests of a refused step or of a
    // hold do not use it.
    void TapUpgrade(int times) {
        for (int tap = 0; tap < times; ++tap) {
            game.Tap("UI_HomeCannonPop/Btn_Equip_Upgrade");
            game.Step();
            CHECK_FALSE(Named<Button>(popup->GetNode(), "Btn_Equip_Close").IsInteractable());
            game.RunSeconds(HomeUpgradeWindow::kTapShowSeconds + 0.05);
            CHECK(Named<Button>(popup->GetNode(), "Btn_Equip_Close").IsInteractable());
        }
    }

    // Shared with the open window, so a test reads the pending level straight from it. It outlives
    // the window, which is how the undo of a refused request can still be seen after the close.
    std::shared_ptr<HL_CannonData> unit;
    // The window now under test. A test that closes and reopens the cannon must assign the new
    // handle here, since TapUpgrade looks for its buttons through it.
    Handle<UI_HomeCannonPop> popup;
};

// The gold for going from level 1 to level 6. Each step costs 150 more than the one before: 200,
// 350, 500, 650 and 800 make 2500.
constexpr int kFiveCannonSteps = 200 + 350 + 500 + 650 + 800;

/// One unit of the base owned and on no deck, at its level.
template <class Item>
Item LooseUnit(uint32_t itemId, int level) {
    // Item can be any stock message with these four fields; the tests use it for guardians and for
    // platforms. The message reaches neither side by itself: a test adds it to the server's stock,
    // to the game's, or to both.
    Item item;
    item.set_itemid(itemId);
    item.set_count(1);
    item.set_level(level);
    item.set_position(-1);
    return item;
}

/// The guardian's upgrade window, opened on the owned guardian of that item, a frame after it opened.
Handle<UI_HomeBossUp> OpenBossUp(Journey& game, uint32_t itemId) {
    // The window is given the stock's own record and not a clone, so its steps show at once in the
    // stock. The guardian must be in the game's stock before this is called, or the test ends at
    // the check below.
    const auto boss = Manager<HomelandStock>().GetHLBossDataById(static_cast<int>(itemId));
    REQUIRE(boss);
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeBossUp>(UI_HomeBossUp::kName);
    REQUIRE(window);
    window->InitWith(boss);
    game.RunSeconds(0.5);
    return window;
}

constexpr int kFirstGuardian = HL_DataBase::ItemId(tables::Guardian::kNumber, 0);

/// The first guardian, owned at a level with ten guardian cores in the bag, open in its upgrade window.
Handle<UI_HomeBossUp> OpenOwnedGuardian(Journey& game, int level) {
    // The cores and the guardian are given to the game alone. Steps can be taken in the window,
    // but the server knows nothing of them, so a test that closes the window after a step has to
    // expect a refusal.
    NewPlayer::Give(ItemType::eChieftain, 10);
    Repeated<HLBossPlaneItem> owned;
    *owned.Add() = LooseUnit<HLBossPlaneItem>(static_cast<uint32_t>(kFirstGuardian), level);
    Manager<HomelandStock>().RefreshHLBossData(owned, true);
    return OpenBossUp(game, static_cast<uint32_t>(kFirstGuardian));
}

}  // namespace

TEST_CASE_FIXTURE(CannonInWindow,
                  "five tapped upgrades are five levels at once, the hint at the third, and one "
                  "request of five levels when the window closes") {
    const int gold = Running<Wallet>().GoldCount();
    TapUpgrade(5);
    // Five steps from level 1 end at level 6, on the clone that the window holds.
    CHECK(unit->mLv_ == 6);
    // One hint in five taps: it comes once and is not repeated at the fourth and fifth.
    CHECK(tips == std::vector<int>{156});
    CHECK(Running<Wallet>().GoldCount() == gold - kFiveCannonSteps);
    // Each step takes one piece of the material, whatever its level.
    CHECK(NewPlayer::CountOf(ItemType::eFort) == kFort - 5);
    // Placing or dismantling is no longer offered while steps are pending.
    CHECK_FALSE(Named<Node>(popup->GetNode(), "Btn_Dismantle").IsActive());
    // The server still counts both cannons at level 1, so the steps so far live in the game alone.
    CHECK(OnServerCount(0, 1) == 2);

    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    REQUIRE(game.RunUntil([] { return OnServerCount(0, 6) == 1; }, 10));
    // Of the two cannons one was raised, so the server's single record of two has become one of
    // level 1 and one of level 6.
    CHECK(OnServerCount(0, 1) == 1);
    // The server books the upgrade before its answer reaches the game, so the game's own records
    // are read a little later.
    game.RunSeconds(0.5);
    REQUIRE(Record(0, 6));
    CHECK(Record(0, 6)->mCount_ == 1);
    CHECK(Record(0, 1)->mCount_ == 1);
    // The same amount as before the close: the gold went with the taps, and the answer must not
    // take it a second time.
    CHECK(Running<Wallet>().GoldCount() == gold - kFiveCannonSteps);
    CheckNoDifferences(LedgerDifferences());

    // A fresh login brings the raised cannon back.
    game.Relaunch();
    // The records are asked for along with the login flag, since being logged in does not by
    // itself prove that the stock has arrived.
    REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin && Record(0, 6) && Record(0, 6)->mCount_ == 1; }, 60));
    CHECK(Record(0, 1)->mCount_ == 1);
}

TEST_CASE_FIXTURE(CannonInWindow, "a refused upgrade gives back the levels, the gold and the material") {
    // Empties the gold on the server and not in the game. The game can still pay for its steps,
    // and the request that follows them is refused.
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0));
    });
    const int gold = Running<Wallet>().GoldCount();
    TapUpgrade(2);
    // Made before the close that sends the request, so that the refusal's error finds it already
    // in place.
    const ExpectedError refused("Not enough gold");
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    // The level falls back once the refusal comes, after the window has gone; the fixture's own
    // pointer to the unit makes that visible.
    REQUIRE(game.RunUntil([&] { return unit->mLv_ == 1; }, 10));
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(NewPlayer::CountOf(ItemType::eFort) == kFort);
    // A refused request must leave both cannons on the server at level 1.
    CHECK(OnServerCount(0, 1) == 2);
}

TEST_CASE_FIXTURE(CannonInWindow,
                  "a refused upgrade after a total of the server's has come gives back only what that total left out") {
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0));
    });
    TapUpgrade(2);
    // Another answer's total of gold, as a chest's reply while the upgrade was lost on the link: it holds none of
    // the steps' gold, and the game shows it.
    Running<RewardGrants>().CheckGold(0);
    const ExpectedError refused("Not enough gold");
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    REQUIRE(game.RunUntil([&] { return unit->mLv_ == 1; }, 10));
    CHECK(Running<Wallet>().GoldCount() == 0);
    // The total was of gold alone, so the two pieces of material do come back in full.
    CHECK(NewPlayer::CountOf(ItemType::eFort) == kFort);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(CannonInWindow,
                  "an upgrade whose answer is lost after the server booked it: the game takes the server's units "
                  "once the link is back") {
    FaultyLink link;
    StandBehind(link);
    const int gold = Running<Wallet>().GoldCount();
    TapUpgrade(2);
    const ServedRequests upgrades(PlaneTcp::HomelandUpgradeCannon);
    // Armed with the number of requests so far, so the fault strikes the next one, which is the
    // upgrade sent by the close. It has to be set after the steps and before the tap.
    link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    game.RunSeconds(21);
    // Without this a link that let the answer through would pass the test for the wrong reason.
    REQUIRE(link.Counts().struck);
    game.WaitUntilGone("UI_Tips_Network_Error", 30);
    game.RunSeconds(3);
    // The server booked the upgrade already, so sending it again once the link is back would be a
    // second upgrade.
    REQUIRE(upgrades.Count() == 1);
    // Level 1 and two steps make level 3, booked although the game never heard of it.
    REQUIRE(OnServerCount(0, 3) == 1);
    // Before, the time-out's undo left two cannons of level 1 in the game, against one of level 1 and one of 3.
    REQUIRE(Record(0, 3));
    CHECK(Record(0, 3)->mCount_ == 1);
    CHECK(Record(0, 1)->mCount_ == 1);
    // The two steps stay paid: taking over the server's units must not give back their 550 gold.
    CHECK(Running<Wallet>().GoldCount() == gold - 200 - 350);
    CheckNoDifferences(LedgerDifferences());
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(CannonInWindow,
                  "steps before and after a total of the server's, refused, give back only those after it") {
    const int gold = Running<Wallet>().GoldCount();
    TapUpgrade(2);
    // A total of the server's, which never heard of the steps, comes before the refusal: it has given the costs back.
    Running<RewardGrants>().CheckGold(static_cast<uint32_t>(gold));
    // The same for the material. Without this total the refusal would have to return three pieces
    // and not one.
    GoodsItem forts;
    forts.set_itemid(static_cast<uint32_t>(kFortKey));
    forts.set_count(static_cast<uint32_t>(kFort));
    Running<RewardGrants>().CheckGoods(forts);
    // The third step goes from level 3 to 4 and costs 500 gold and one piece of material, both
    // taken after the totals.
    TapUpgrade(1);
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0));
    });
    // Read after the third step, so it is the starting gold less 500.
    const int left = Running<Wallet>().GoldCount();
    const ExpectedError refused("Not enough gold");
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    // All three levels are undone, though the costs of just one step are still owed: levels and
    // costs are settled separately.
    REQUIRE(game.RunUntil([&] { return unit->mLv_ == 1; }, 10));
    // Only the step taken after the total comes back.
    CHECK(Running<Wallet>().GoldCount() == left + 500);
    CHECK(NewPlayer::CountOf(ItemType::eFort) == kFort);
}

TEST_CASE_FIXTURE(CannonInWindow, "the upgrade looks able to act only while the step's gold and material are held") {
    // Looks the button up anew at each call, because the popup handle is replaced halfway through
    // the test.
    const auto upgradeLooksLive = [&] {
        return button_look::LooksAbleToAct(Named<Node>(popup->GetNode(), "Btn_Equip_Upgrade"));
    };
    CHECK(upgradeLooksLive());
    // Takes all of the material and leaves the gold alone, so the dimmed button below is due to
    // the material.
    Running<Storage>().ConsumeStorageItem(ItemType::eFort, kFort, false);
    // The window is closed and opened again to be drawn from the changed store. No step was taken,
    // so the unit is still at level 1.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_HomeCannonPop::kName, true);
    game.RunSeconds(0.5);
    popup = OpenCannon(unit);
    CHECK_FALSE(upgradeLooksLive());
    CHECK_FALSE(Named<Node>(popup->GetNode(), "Mark_Hint_Upgrade").IsActive());
}

TEST_CASE_FIXTURE(CannonInWindow, "short of material, a step takes nothing and offers the material's sources") {
    Running<Storage>().ConsumeStorageItem(ItemType::eFort, kFort, false);
    const int gold = Running<Wallet>().GoldCount();
    game.Tap("UI_HomeCannonPop/Btn_Equip_Upgrade");
    game.RunSeconds(0.5);
    CHECK(unit->mLv_ == 1);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(tips == std::vector<int>{5});
    const auto rescue = UI_Manager::Find<UI_RescueHomeMaterial>();
    REQUIRE(rescue);
    // The offer has to be for the cannon's material, as the same window also serves the
    // guardian's.
    CHECK(rescue->mRSType == RescueType::eMaterialCannon);
    // Closed first, so that the tap below reaches the cannon's window.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_RescueHomeMaterial::kName);
    // A step was tried, so the lists redraw when the window goes, though nothing was sent.
    const int& redraws = Hear("RefreshCannonShow");
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    game.RunSeconds(0.5);
    CHECK(redraws == 1);
    CHECK(OnServerCount(0, 1) == 2);
}

TEST_CASE_FIXTURE(AtHomeBase, "a refusal undoes only its own window's levels, not those of a window opened since") {
    // The first platform, owned here and on the server; both windows act on the one stock record.
    const auto loose = LooseUnit<HLPlatformItem>(backend::home_ids::Platform(0), 1);
    // The platform is put in the server's stock here and in the game's stock below. Without the
    // first the server would have nothing to upgrade, and without the second the windows would
    // have no record.
    OnServerStock([&](RewardItems& stock) { *stock.add_platformarray() = loose; });
    Repeated<HLPlatformItem> owned;
    *owned.Add() = loose;
    Manager<HomelandStock>().RefreshHLPlatformData(owned, true);
    const auto platform =
        Manager<HomelandStock>().GetHLPlatformDataById(HL_DataBase::ItemId(tables::Platform::kNumber, 0));
    REQUIRE(platform);
    const auto open = [&] {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomePlatformUp>(UI_HomePlatformUp::kName);
        REQUIRE(window);
        window->InitWith(platform);
        game.RunSeconds(0.5);
        return window;
    };
    const int gold = Running<Wallet>().GoldCount();
    const auto first = open();
    const auto second = open();
    // Called on the windows directly: they lie over each other, so a tap would reach just the
    // upper one.
    first->UpgradeStep(true);
    first->UpgradeStep(true);
    second->UpgradeStep(true);
    // Level 1, two steps by the first window and one by the second: 1 + 2 + 1 = 4 on the shared
    // record.
    CHECK(platform->mLv_ == 4);
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0));
    });
    const ExpectedError refused("Not enough gold");
    // Sends the first window's two levels. The second window stays open with its own step unsent.
    first->Close();
    // The refusal takes off two levels, not everything above the level at which the first window
    // opened: 4 - 2 = 2. Setting the record back to 1 would lose the second window's step.
    REQUIRE(game.RunUntil([&] { return platform->mLv_ == 2; }, 10));
    // The second window's step stands, and only the first window's costs came back.
    game.RunSeconds(0.5);
    CHECK(platform->mLv_ == 2);
    CHECK(Running<Wallet>().GoldCount() == gold - second->mTempCostGoldCount_);
    CHECK(second->LevelsRaised() == 1);
}

TEST_CASE_FIXTURE(CannonInWindow,
                  "a dismantled cannon is gone from the server and takes its window with it, however quickly its "
                  "confirm is tapped again") {
    const int& redraws = Hear("RefreshCannonShow");
    game.Tap("UI_HomeCannonPop/Btn_Dismantle");
    REQUIRE(game.RunUntil([] { return bool(UI_Manager::Find<UI_HomeDismantle>()); }, 5));
    game.RunSeconds(0.5);
    const auto dismantle = UI_Manager::Find<UI_HomeDismantle>();
    // Checked before the first entry is read below.
    REQUIRE(dismantle->Goods().size() == 1);
    // A level-1 cannon gives its own goods alone.
    CHECK(dismantle->Goods()[0]->mCount_ == 2);
    game.Tap("UI_HomeDismantle/Btn_Confirm");
    // The second tap comes before the answer to the first: the server would refuse a cannon that it no longer has.
    CHECK_FALSE(Named<Button>(dismantle->GetNode(), "Btn_Confirm").IsInteractable());
    // Taps the place on the screen and not the button by its path, as a quick finger would,
    // whatever the button's state.
    game.TapAt(Named<engine::UiRect>(dismantle->GetNode(), "Btn_Confirm").ScreenRect().Center());
    REQUIRE(game.RunUntil([] { return OnServerCount(0, 1) == 1; }, 10));
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    game.WaitUntilGone(UI_HomeDismantle::kName);
    game.RunSeconds(0.5);
    // A second request for the same cannon would be refused and leave an error in the log, so an
    // empty log shows that none was sent.
    CHECK(LogWatch::TakeFailures().empty());
    CHECK(Record(0, 1)->mCount_ == 1);
    // One dismantling redraws the lists once, even though two windows close over it.
    CHECK(redraws == 1);
    CHECK(game.IsOpen("UI_GotItem"));
}

TEST_CASE("what a cannon's levels give back when it is dismantled") {
    TestGame game;
    // The second argument picks what is counted: 0 for gold, 1 for material. A level-1 cannon has
    // had no step, so it gives nothing back.
    CHECK(UI_HomeDismantle::SpentOnLevels(1, 0) == 0);
    // Level 3 was reached by two steps, so the costs counted are those of leaving levels 1 and 2;
    // what the next step would cost is not part of it.
    CHECK(UI_HomeDismantle::SpentOnLevels(3, 0) == 200 + 350);
    CHECK(UI_HomeDismantle::SpentOnLevels(3, 1) == 1 + 1);
}

TEST_CASE_FIXTURE(AtHomeBase,
                  "a cannon at its highest level or in preview offers no step, and its window sends nothing") {
    GiveCannons(0, 20, 1);
    const auto top = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName);
    REQUIRE(top);
    auto placement = std::make_shared<HL_CannonConfigData>();
    // Also a clone, held by the placement, whose level is read back after the step is tried.
    placement->Init(Record(0, 20)->Clone(), -1);
    top->InitWith(placement, true);
    game.RunSeconds(0.5);
    CHECK_FALSE(Named<Node>(top->GetNode(), "Btn_Equip_Upgrade").IsActive());
    CHECK_FALSE(Named<Node>(top->GetNode(), "UpgradeMaterial").IsActive());
    CHECK(Named<Node>(top->GetNode(), "Text_TMP_LevelMax").IsActive());
    // The attack line shows a plus sign for the next level's gain, and at the highest level there
    // is none to show.
    CHECK(Named<Text>(top->GetNode(), "Text_TMP_StatsDesc_Home_Atk").GetText().find('+') == std::string::npos);
    // The button is hidden, so the step is called directly: it has to refuse by itself and leave
    // the level at 20.
    top->UpgradeStep(false);
    CHECK(placement->mHLCannonData_->mLv_ == 20);
    top->Close();
    game.RunSeconds(0.5);

    const auto preview = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName);
    REQUIRE(preview);
    auto shown = std::make_shared<HL_CannonData>();
    shown->InitData(tables::Cannon::kNumber, 3, 1, 1);
    // A preview is opened by another method than an owned cannon, straight from data that is in
    // nobody's stock.
    preview->InitWithPop(shown);
    game.RunSeconds(0.5);
    CHECK(preview->isShowPop);
    for (const char* part : {"BtnGroup", "MaterialGroup", "StatsGroup", "Btn_Dismantle"})
        CHECK_FALSE(Named<Node>(preview->GetNode(), part).IsActive());
    // Counted from here, after the first window has gone, so whatever that one did is not taken
    // for the preview's.
    const int& redraws = Hear("RefreshCannonShow");
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    CHECK(redraws == 0);
    CHECK(OnServerCount(0, 20) == 1);
}

TEST_CASE_FIXTURE(CannonInWindow,
                  "a held upgrade stops where the gold runs out, and the levels reached go out on close") {
    // Gold for two steps.
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, 550 - Running<Wallet>().GoldCount(), false);
    const auto& rect = Named<UiRect>(popup->GetNode(), "Btn_Equip_Upgrade");
    game.PutFinger(rect.ScreenRect().Center());
    // Longer than the two steps need, so it is the gold that ends them and not the lifted finger.
    game.RunSeconds(2.5);
    game.LiftFinger();
    game.RunSeconds(0.5);
    // Two paid steps from level 1 end at level 3.
    CHECK(unit->mLv_ == 3);
    CHECK(Running<Wallet>().GoldCount() == 0);
    // The hold never locked the close button, and no hint came, only the gold's shortage.
    CHECK(Named<Button>(popup->GetNode(), "Btn_Equip_Close").IsInteractable());
    // Looks for the hint alone and does not compare the whole list, as the tip about the gold may
    // be in it.
    CHECK(std::ranges::find(tips, 156) == tips.end());
    // The window is cleared away with its whole layer and not by its close button, and the pending
    // levels must still be sent.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    REQUIRE(game.RunUntil([] { return OnServerCount(0, 3) == 1; }, 10));
    CHECK(OnServerCount(0, 1) == 1);
}

TEST_CASE_FIXTURE(AtHomeBase, "a guardian's step that reaches a bonus's level marks that bonus as reached") {
    const auto window = OpenOwnedGuardian(game, 9);
    const auto boss = Manager<HomelandStock>().GetHLBossDataById(kFirstGuardian);
    // Checked before the first two entries are read by index.
    REQUIRE(window->mBgBossStausItemList_.size() == 5);
    const auto& first = *window->mBgBossStausItemList_[0];
    CHECK_FALSE(first.Icon_Get->IsActive());
    // From level 9 to 10. The first bonus is unmarked at 9 and marked at 10, while the second
    // stays unmarked, so the mark follows the level and is not set for the whole list.
    window->UpgradeStep(true);
    CHECK(boss->mLv_ == 10);
    CHECK(first.Icon_Get->IsActive());
    CHECK_FALSE(window->mBgBossStausItemList_[1]->Icon_Get->IsActive());
    // The server holds no guardian cores for it, so the step is refused and given back when the window goes.
    const ExpectedError refused("Not enough");
    window->Close();
    REQUIRE(game.RunUntil([&] { return boss->mLv_ == 9; }, 10));
}

TEST_CASE_FIXTURE(AtHomeBase, "a guardian's bonuses read as one list, all at one size however long each is") {
    const auto window = OpenOwnedGuardian(game, 9);
    REQUIRE(window->mBgBossStausItemList_.size() == 5);
    // A set keeps one entry for equal sizes, so a single entry at the end means that all five rows
    // are drawn alike.
    std::set<float> sizes;
    for (const auto& row : window->mBgBossStausItemList_) {
        const Text& text = *row->Text_status;
        // One size for all could also be had by letting the longest text run out of its box, which
        // this rules out.
        CHECK_FALSE(text.Overflows());
        sizes.insert(text.Layout().fontSize);
    }
    CHECK(sizes.size() == 1);
    // Each row opens with one mark, the bonus for every boss or the guns this one gains, so the texts start in a
    // column.
    std::set<float> marks;
    for (const auto& row : window->mBgBossStausItemList_) {
        const bool all = row->Bg_Type->IsActiveSelf();
        // Exactly one of the two marks is on in each row: both on or both off fails.
        CHECK(all != row->Icon_Guns->IsActiveSelf());
        // The left edge of whichever mark is on. As with the sizes, one entry in the set means one
        // column.
        marks.insert(UiRect::Of(all ? *row->Bg_Type : *row->Icon_Guns).ScreenRect().x);
    }
    CHECK(marks.size() == 1);
}

TEST_CASE_FIXTURE(AtHomeBase,
                  "an answer lost while a guardian's window holds steps takes the server's record only after the "
                  "window has sent them") {
    ReachStage(30);
    constexpr int kCores = 10;
    const auto item = LooseUnit<HLBossPlaneItem>(backend::home_ids::Boss(0), 1);
    OnServerStock([&](RewardItems& stock) {
        // The server's guardians are cleared first, so the one added here is the single record
        // that a fetch can bring.
        stock.clear_bossplanearray();
        *stock.add_bossplanearray() = item;
    });
    NewPlayer::Give(ItemType::eChieftain, kCores);
    OnServer([](backend::Ledger& ledger) {
        // The server gets the cores as well as the game, so this upgrade is accepted and the level
        // it books can be compared.
        ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(ItemType::eChieftain), kCores);
    });
    Repeated<HLBossPlaneItem> owned;
    *owned.Add() = item;
    Manager<HomelandStock>().RefreshHLBossData(owned, true);
    const auto window = OpenBossUp(game, item.itemid());
    const auto boss = Manager<HomelandStock>().GetHLBossDataById(static_cast<int>(item.itemid()));
    window->UpgradeStep(true);
    window->UpgradeStep(true);
    REQUIRE(boss->mLv_ == 3);
    // Some other request's answer was lost just now: the record that the server holds has the guardian at level 1.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    // Reports a lost reply directly, without a faulty link. The game then has to fetch the
    // server's record, and the rest of the test is about when it does so.
    NetHost::Current().OnReplyLost();
    game.RunSeconds(2);
    // A fetch now would bring the guardian at level 1 and wipe out the two steps that the window
    // has yet to send.
    CHECK(fetches.Count() == 0);
    CHECK(boss->mLv_ == 3);
    const ServedRequests upgrades(PlaneTcp::HomelandUpgradeBoss);
    window->Close();
    // One upgrade and one fetch: the close sends the steps, and the fetch that was put off
    // follows.
    REQUIRE(game.RunUntil([&] { return upgrades.Count() == 1 && fetches.Count() == 1; }, 10));
    game.RunSeconds(1);
    // Looked up again in the stock, so the check reads the record held after the fetch and not the
    // pointer taken before it.
    CHECK(Manager<HomelandStock>().GetHLBossDataById(static_cast<int>(item.itemid()))->mLv_ == 3);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(AtHomeBase, "a guardian put on a deck and taken off by two quick taps goes once each way") {
    ReachStage(30);
    const auto item = LooseUnit<HLBossPlaneItem>(backend::home_ids::Boss(0), 1);
    OnServerStock([&](RewardItems& stock) { *stock.add_bossplanearray() = item; });
    Repeated<HLBossPlaneItem> owned;
    *owned.Add() = item;
    Manager<HomelandStock>().RefreshHLBossData(owned, true);
    // The deck that the guardian is put on by the first round of the loop.
    Manager<HomelandLayouts>().mCurSelectPlatformId_ = 0;
    // The order matters: the second round can take the guardian off because the first has put it
    // on.
    for (const char* button : {"Btn_Equip", "Btn_Unequip"}) {
        CAPTURE(button);
        // Opened anew for each button, since the window goes once its move is answered.
        const auto window = OpenBossUp(game, item.itemid());
        // The second tap comes before the answer to the first.
        game.Tap(fmt::format("UI_HomeBossUp/{}", button));
        CHECK_FALSE(Named<Button>(window->GetNode(), button).IsInteractable());
        game.TapAt(Named<engine::UiRect>(window->GetNode(), button).ScreenRect().Center());
        REQUIRE(game.RunUntil([] { return !UI_Manager::GetInstance()->IsWindowExist(UI_HomeBossUp::kName); }, 10));
        game.RunSeconds(0.5);
        // A second request for the same move would show as a failure in the log.
        CHECK(LogWatch::TakeFailures().empty());
    }
    // Back at -1, on no deck, after one move each way.
    CHECK(Manager<HomelandStock>().GetHLBossDataById(item.itemid())->mEquipPosition_ == -1);
}

TEST_CASE_FIXTURE(CannonInWindow, "a source of the material leaves every pop-up for the home base and opens there") {
    ReachStage(29);
    // Opened over the cannon's window, so there are two pop-ups for the source to leave behind.
    const auto rescue =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueHomeMaterial>(UI_RescueHomeMaterial::kName);
    REQUIRE(rescue);
    // Opened without a kind, it sells the guardian's material.
    CHECK(rescue->mRSType == RescueType::eMaterialBoss);
    game.RunSeconds(1);
    game.Tap("UI_RescueHomeMaterial/Btn_EB_GoTo");
    // Two frames are enough for both pop-ups to go; the way to the home base takes longer and is
    // waited for below.
    game.Step(2);
    CHECK_FALSE(game.IsOpen(UI_HomeCannonPop::kName));
    CHECK_FALSE(game.IsOpen(UI_RescueHomeMaterial::kName));
    REQUIRE(game.RunUntil([this] { return game.IsOpen("UI_Home_FortChest"); }, 30));
    CHECK(game.IsOpen("UI_Home_Initial"));
}

TEST_CASE_FIXTURE(AtHomeBase,
                  "a guardian or platform moved by a window that goes before the answer comes still redraws its "
                  "list, with the record moved") {
    ReachStage(30);
    Manager<HomelandLayouts>().mCurSelectPlatformId_ = 0;
    const auto boss = LooseUnit<HLBossPlaneItem>(backend::home_ids::Boss(0), 1);
    const auto platform = LooseUnit<HLPlatformItem>(backend::home_ids::Platform(1), 1);
    OnServerStock([&](RewardItems& stock) {
        *stock.add_bossplanearray() = boss;
        *stock.add_platformarray() = platform;
    });
    Repeated<HLBossPlaneItem> bosses;
    *bosses.Add() = boss;
    Manager<HomelandStock>().RefreshHLBossData(bosses, true);
    Repeated<HLPlatformItem> platforms;
    *platforms.Add() = platform;
    Manager<HomelandStock>().RefreshHLPlatformData(platforms, true);
    // Looks the record up at each call, so it gives the stock's position at that moment.
    const auto bossAt = [&] { return Manager<HomelandStock>().GetHLBossDataById(boss.itemid())->mEquipPosition_; };
    const auto platformAt = [&] {
        return Manager<HomelandStock>().GetHLPlatformDataById(platform.itemid())->mEquipPosition_;
    };
    const auto openPlatform = [&] {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomePlatformUp>(UI_HomePlatformUp::kName);
        REQUIRE(window);
        window->InitWith(Manager<HomelandStock>().GetHLPlatformDataById(platform.itemid()));
        game.RunSeconds(0.5);
        // Returned as the base type, so that both kinds of window fit the one table of cases.
        return Handle<UI_WindowBase>(window);
    };
    // The lists redraw from the stock: each must hear of the move once the stock has it.
    std::map<std::string, std::vector<int>> heardAt;
    // The listeners hang on the main menu, which stays, and not on the window under test, which is
    // gone before the answer comes.
    const Handle<Component> menu = UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponent<Component>();
    // Notes the position at the moment the list is told to redraw. Counting the calls would not
    // show whether the stock had the move by then.
    UI_Manager::Listen(menu, "RefreshBossShow", [&] { heardAt["RefreshBossShow"].push_back(bossAt()); });
    UI_Manager::Listen(menu, "RefreshPlatformShow", [&] { heardAt["RefreshPlatformShow"].push_back(platformAt()); });
    struct Case {
        const char* what;
        std::function<Handle<UI_WindowBase>()> open;
        const char* button;
        const char* redraw;
        std::function<int()> position;
        // The position after the move, used twice: to know when the answer has come, and as the
        // one position that the redraw may have found.
        int expected;
    };
    // The cases run in this order on one stock: the guardian can be taken off in the second
    // because the first has put it on deck 0.
    const Case cases[] = {
        {"a guardian put on", [&] { return Handle<UI_WindowBase>(OpenBossUp(game, boss.itemid())); }, "Btn_Equip",
         "RefreshBossShow", bossAt, 0},
        {"and taken off", [&] { return Handle<UI_WindowBase>(OpenBossUp(game, boss.itemid())); }, "Btn_Unequip",
         "RefreshBossShow", bossAt, -1},
        {"a platform put on", openPlatform, "Btn_Equip", "RefreshPlatformShow", platformAt, 0},
    };
    for (const Case& one : cases) {
        INFO(one.what);
        heardAt.clear();
        const Handle<UI_WindowBase> window = one.open();
        game.Tap(fmt::format("{}/{}", window->GetNode().Name(), one.button));
        // The back key, before the answer.
        window->Close();
        game.Step();
        // The handle turns empty with its window, which proves that the window went before the
        // answer was waited for.
        REQUIRE_FALSE(window);
        REQUIRE(game.RunUntil([&] { return one.position() == one.expected; }, 10));
        game.RunSeconds(0.5);
        // Exactly one redraw, and after the move. For the guardian put on, a redraw sent too early
        // would have noted -1 instead of 0, and a doubled one would have left two entries.
        CHECK(heardAt[one.redraw] == std::vector<int>{one.expected});
        CHECK(LogWatch::TakeFailures().empty());
    }
}

TEST_CASE_FIXTURE(AtHomeBase, "a guardian's health and its next level's gain read as the defence page writes them") {
    // The first guardian has 60000 health and 6000 more a level.
    const struct {
        int level;
        std::string_view health;
    } cases[] = {{1, "60,000 +6,000"}, {9, "108K +6,000"}};
    // Level 9 is eight levels above the first: 60000 + 8 * 6000 = 108000, written short as "108K".
    // The gain stays "+6,000" at both levels, so the two cases cover the grouped and the shortened
    // form.
    for (const auto& [level, health] : cases) {
        CAPTURE(level);
        const auto window = OpenOwnedGuardian(game, level);
        CHECK(Named<Text>(window->GetNode(), "Text_TMP_StatsDesc_Home_Hp").GetText().find(health) != std::string::npos);
        window->Close();
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(AtHomeBase, "in Arabic a cannon's line opens with its verb in the gender of the cannon's name") {
    // The grammar file lists the masculine names; a line that opens with a verb writes it as "ي…" after one of them
    // and as "ت…" after a feminine name ("بطارية الانتشار تنشر…").
    UseLanguage("AR");
    // Split into words, so that a name is matched whole and not as a part of a longer one.
    const auto masculine = SplitWords(Localizer::Get("Grammar_Masculine"));
    for (const std::string_view cannon : {"Beam", "Flak", "Silo", "Spread"}) {
        CAPTURE(cannon);
        // The list is searched for the key of the name, such as "Cannon.Beam.Name", and not for
        // the Arabic name itself.
        const std::string name = Format("Cannon.{0}.Name", cannon);
        const std::string line = Localizer::Get(Format("Cannon.{0}.Description", cannon));
        CAPTURE(line);
        const bool male = std::ranges::find(masculine, name) != masculine.end();
        // A cannon that the list leaves out counts as feminine, so adding a masculine cannon means
        // adding its key to the list too.
        CHECK(line.starts_with(male ? "ي" : "ت"));
    }
    UseLanguage("English");
}

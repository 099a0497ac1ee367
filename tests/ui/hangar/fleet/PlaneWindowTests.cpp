/*
 * Tests of the plane list and the plane upgrade window, run inside the InHangar fixture. The two
 * helpers put the same goods on both sides, in the client's own store and in the server's ledger,
 * so that the two agree before a window spends anything. The purchase and upgrade tests then act
 * by taps, read the client's state, and end by comparing it with the ledger through
 * LedgerDifferences. The last test opens no window and reads the level costs alone.
 */
#include <doctest/doctest.h>

#include "backend/handlers/ItemRows.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "game/session/PlaneSelection.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "support/Screenshot.h"
#include "support/client/TestGame.h"
#include "ui/hangar/InHangar.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/hangar/fleet/UI_SelectPlane.h"

namespace {

constexpr int kGemPlane = 1;  // Outrider, 600 gems

// The wallet is what the client counts and the ledger what the server counts. A grant to one of
// them alone would set the two apart before the test has done anything.
void GiveGold(int gold) {
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, gold, false);
    InHangar::OnServer([gold](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, gold); });
}

void GivePlaneMaterial(int count) {
    Running<Storage>().AddItemToStorage(ItemType::eMaterialPlane, count, false);
    InHangar::OnServer([count](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMaterialPlane), count);
    });
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "the plane list has one cell for each sort id, in order, and shows the chosen plane") {
    const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    game.Step(2);
    const auto& cells = window->Cells();
    CHECK(cells.size() == 15);
    int position = 0;
    // The sort ids must run 0, 1, 2 and on without a gap or a repeat, so the last of the 15 cells
    // holds 14.
    for (const auto& [index, cell] : cells) CHECK(cell->Plane()->mSortID_ == position++);
    REQUIRE(window->Shown());
    CHECK(window->Shown()->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    CHECK(game.Read("UI_SelectPlane/Text_PlaneName") == window->Shown()->mName_());
    game.RunSeconds(0.6);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPlane");

    window->SelectPlaneByIndex(kGemPlane);
    game.Step(2);
    REQUIRE(window->Shown()->mDataIndex_ == kGemPlane);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPlane_NotOwned");
}

TEST_CASE_FIXTURE(InHangar, "a plane bought with gems is the server's too, and a shortage takes nothing") {
    const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    window->SelectPlaneByIndex(kGemPlane);
    game.Step(2);
    const auto plane = window->Shown();
    REQUIRE(plane->mDataIndex_ == kGemPlane);

    game.Tap("UI_SelectPlane/Btn_GemBuy");
    game.RunSeconds(1);
    CHECK_FALSE(plane->mGotTag_);
    // The shortage opened the gem shop.
    CHECK(UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem"));
    game.RunSeconds(1);

    // With a price of 600 this grants 650, and 50 stay after the purchase. That exact rest shows
    // that the price was taken once and that the earlier tap, made with no gems, took nothing.
    GiveGems(plane->mCostVal_ + 50);
    game.Tap("UI_SelectPlane/Btn_GemBuy");
    REQUIRE(game.RunUntil([&] { return plane->mGotTag_; }, 10));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == 50);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_GetNewPlane"));
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(InHangar, "five upgrade clicks raise the plane at once and go as one batch when the window closes") {
    ReachStage(5);
    Running<PlayerProgress>().mRankLevel_ = 20;
    // The rank is raised in the server's record as well as in the client's progress, so that both
    // judge the upgrades by the same level.
    OnServerRecord([](PlaneTcp::Person& record) { record.set_level(20); });
    GiveGold(20000);
    GivePlaneMaterial(40);
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const int level = plane->mLv_;
    const auto window = UI_Plane_Upgrade::OpenFor(plane);
    REQUIRE(window);
    game.RunSeconds(0.6);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlaneUpgrade");
    int gold = 0;
    int material = 0;
    for (int click = 0; click < 5; ++click) {
        // The cost is read before the tap, because the tap raises mLv_ and the price goes by the
        // level being left.
        const auto cost = fleet_deals::PlaneLevelCost(plane->mLv_);
        gold += cost.gold;
        material += cost.material;
        game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
        game.Step(2);
    }
    CHECK(plane->mLv_ == level + 5);
    // 20000 came from the grant above; the other 700 are gold that the player has apart from it.
    CHECK(Running<Wallet>().GoldCount() == 20000 + 700 - gold);
    CHECK(Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane)->mCount_ == 40 - material);
    window->CloseWindow();
    game.RunSeconds(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_Plane_Upgrade::kName));
    const auto differences = LedgerDifferences();
    // Each difference is printed first, so that a failure tells what differs and not only that
    // something does.
    for (const auto& line : differences) MESSAGE(line);
    CHECK(differences.empty());
}

TEST_CASE("the plane costs run to level 100 and the pilot costs to 80") {
    TestGame tables;
    // A cost belongs to the step from the given level to the next. The last paid step of a plane
    // is thus 99 to 100, and at level 100 the gold is 0; for a pilot it is 79 to 80.
    CHECK(fleet_deals::PlaneLevelCost(99).gold > 0);
    CHECK(fleet_deals::PlaneLevelCost(100).gold == 0);
    CHECK(fleet_deals::PilotLevelCost(79).gold > 0);
    CHECK(fleet_deals::PilotLevelCost(80).gold == 0);
}

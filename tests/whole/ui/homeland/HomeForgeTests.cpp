// The home base's forge and forge-all: which units may go together, the groups that the player's units make, and
// batches sent to the game's own server.

#include <doctest/doctest.h>

#include "engine/ui/layout/Layouts.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/ui/WindowCheck.h"
#include "ui/homeland/UI_Home_Forge.h"
#include "ui/homeland/UI_Home_ForgeAll.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/lists/HomelandGridSources.h"
#include "whole/ui/homeland/AtHomeBase.h"

namespace {

using State = HomeForgeCannon::ForgeItemState;

struct AtTheForge : AtHomeBase {
    Handle<UI_Home_Forge> OpenForge() { return Open<UI_Home_Forge>(UI_Home_Forge::kName); }
    Handle<UI_Home_ForgeAll> OpenForgeAll() {
        const auto window = Open<UI_Home_ForgeAll>(UI_Home_ForgeAll::kName);
        game.RunSeconds(0.5);
        return window;
    }

    static std::vector<int> Levels(const SharedList<HL_CannonData>& units) {
        std::vector<int> levels;
        for (const auto& unit : units) levels.push_back(unit->mLv_);
        return levels;
    }
    static std::vector<bool>& Ticks() { return Manager<HomelandLayouts>().mCannonSelectTagList; }

    /// Closes each got-items pop-up as it comes, until the forge-all window has gone; gives how many came.
    int CloseEachGotItem() {
        int shown = 0;
        while (game.IsOpen(UI_Home_ForgeAll::kName) || game.IsOpen("UI_GotItem")) {
            if (!game.RunUntil([this] { return game.IsOpen("UI_GotItem") || !game.IsOpen(UI_Home_ForgeAll::kName); },
                               10))
                break;
            if (!game.IsOpen("UI_GotItem")) break;
            ++shown;
            game.RunSeconds(1);
            UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
            game.RunSeconds(0.5);
        }
        return shown;
    }
};

}  // namespace

TEST_CASE_FIXTURE(AtTheForge, "the forge takes three units of one kind, locking the others, and fuses them") {
    GiveCannons(0, 1, 1);
    GiveCannons(0, 2, 1);
    GiveCannons(0, 3, 1);
    GiveCannons(5, 1, 1);
    const auto forge = OpenForge();
    const SharedList<HL_CannonData> units = forge->Units();
    REQUIRE(units.size() == 4);
    // The forgeable kind first, each by level from the highest.
    CHECK(units[0]->mDataIndex_ == 0);
    CHECK(Levels(units) == std::vector<int>{3, 2, 1, 1});
    CHECK(units[0]->mMark_);
    CHECK_FALSE(units[3]->mMark_);
    CHECK(Named<Node>(forge->GetNode(), "Btn_ForgeAll").IsActive());

    // A tap on the first cell of the grid puts its unit into a slot.
    game.Tap("UI_Home_Forge/Cell 0 to 3/P0");
    game.RunSeconds(0.5);
    CHECK(units[0]->mForceState_ == static_cast<int>(State::eSelected));
    CHECK(units[1]->mForceState_ == static_cast<int>(State::eNormal));
    CHECK(units[3]->mForceState_ == static_cast<int>(State::eLocked));
    forge->AddItemToForge(units[1], Vec3(0.f));
    forge->AddItemToForge(units[2], Vec3(0.f));
    CHECK(Named<Node>(forge->GetNode(), "Btn_Forge").IsActive());
    // A fourth has no slot.
    forge->AddItemToForge(units[3], Vec3(0.f));
    CHECK(units[3]->mForceState_ == static_cast<int>(State::eLocked));
    // The very record is taken out, not another unit of its kind and level.
    const auto twin = units[1]->Clone();
    forge->RemoveItemFromForge(twin);
    CHECK(Named<Node>(forge->GetNode(), "Btn_Forge").IsActive());
    forge->RemoveItemFromForge(units[1]);
    CHECK_FALSE(Named<Node>(forge->GetNode(), "Btn_Forge").IsActive());
    CHECK(units[1]->mForceState_ == static_cast<int>(State::eNormal));
    forge->AddItemToForge(units[1], Vec3(0.f));

    game.Tap("UI_Home_Forge/Btn_Forge");
    REQUIRE(game.RunUntil([] { return OnServerCount(1, 3) == 1; }, 10));
    REQUIRE(game.RunUntil([this] { return game.IsOpen("UI_GotItem"); }, 5));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
    game.RunSeconds(0.5);
    CHECK(OnServerCount(0, 3) == 0);
    REQUIRE(Record(1, 3));
    CHECK(Record(1, 3)->mCount_ == 1);
    CHECK(Record(0, 1)->mCount_ == 0);
    // Redrawn: the new cannon and the other kind are left.
    CHECK(forge->Units().size() == 2);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(AtTheForge,
                  "the forge's grid is a well as tall as its rows, and with no unit left it is emptied under the word "
                  "that there is none") {
    GiveCannons(0, 1, 11);
    GiveCannons(5, 1, 1);
    const auto forge = OpenForge();
    const Handle<Node> window(&forge->GetNode());
    const auto well = [&] { return Named<UiRect>(window, "EnhancedScrollController_HomeForge").ScreenRect(); };
    constexpr float kRow = 166.f;
    constexpr float kPadding = 2 * 8.f;
    // Twelve units, four to a row.
    CHECK(well().height == doctest::Approx(3 * kRow + kPadding));
    CHECK(well().Max().y <= Named<UiRect>(window, "Anvil").ScreenRect().y);
    // A hangar of fifteen, as the gallery's player holds, fills the page down to its foot: no band of a quarter of
    // it stands bare under the grid.
    GiveCannons(0, 2, 3);
    forge->RefreshCannonShow();
    game.Step();
    const Node& page = Named<Node>(window, "Panel_Fuse");
    CHECK(TallestBareBand(page) < 0.1f * page.GetComponent<UiRect>()->ScreenRect().height);
    Record(0, 2)->mCount_ = 0;
    forge->RefreshCannonShow();
    game.Step();

    Record(0, 1)->mCount_ = 0;
    forge->RefreshCannonShow();
    game.Step();
    CHECK(well().height == doctest::Approx(kRow + kPadding));

    Record(5, 1)->mCount_ = 0;
    forge->RefreshCannonShow();
    game.Step();
    const auto& grid = Named<EnhancedScrollController_HomeForge>(window, "EnhancedScrollController_HomeForge");
    REQUIRE(grid.GetData());
    CHECK(grid.GetData()->empty());
    CHECK(Named<Node>(window, "Text_Fuse_empty").IsActive());
    // The word stands in a well of one row, not at the foot of one sized for a screenful.
    const Rect word = Named<UiRect>(window, "Text_Fuse_empty").ScreenRect();
    CHECK(well().height == doctest::Approx(kRow + kPadding));
    CHECK(word.y >= well().y);
    CHECK(word.Max().y <= well().Max().y);
    // The instructor stands clear of the first slot, a margin apart.
    const Rect guide = Named<UiRect>(window, "SkeletonView_npc_2").ScreenRect();
    const Rect slot = Named<UiRect>(window, "Forge_Item_1_Pos_Frame").ScreenRect();
    constexpr float kClear = 8.f;
    CHECK((guide.Max().x + kClear <= slot.x || guide.Max().y + kClear <= slot.y || guide.y >= slot.Max().y + kClear));
}

TEST_CASE_FIXTURE(AtTheForge, "the grid's short last row starts at the side where the rows above it start") {
    bool arabic = false;
    SUBCASE("English") {}
    SUBCASE("Arabic") {
        UseLanguage("AR");
        arabic = true;
    }
    GiveCannons(0, 1, 6);
    const auto forge = OpenForge();
    game.RunSeconds(0.5);
    Layouts::Flush();
    const Handle<Node> window(&forge->GetNode());
    const auto cell = [&](std::string_view row, std::string_view name) {
        return window->FindDescendant(row)->Find(name);
    };
    const auto at = [&](std::string_view row, std::string_view name) {
        return UiRect::Of(*cell(row, name)).ScreenRect();
    };
    const Rect first = at("Cell 0 to 3", "P0");
    const Rect last = at("Cell 4 to 7", "P0");
    CHECK_FALSE(cell("Cell 4 to 7", "P2")->IsActive());
    CHECK(last.x == doctest::Approx(first.x));
    // The row reads from the right in Arabic: its first unit stands at the right of its second.
    CHECK((at("Cell 4 to 7", "P1").x < last.x) == arabic);
}

TEST_CASE_FIXTURE(AtTheForge, "forge-all groups each kind from its lowest levels, and leaves a rest out") {
    for (const int level : {1, 1, 2, 3, 5, 5, 7}) GiveCannons(0, level, 1);
    const auto all = OpenForgeAll();
    REQUIRE(all->Groups().size() == 2);
    CHECK(Levels(all->Groups()[0]) == std::vector<int>{2, 1, 1});
    CHECK(Levels(all->Groups()[1]) == std::vector<int>{5, 5, 3});
    CHECK(all->Goals()[0]->mDataIndex_ == 1);
    CHECK(all->Goals()[0]->mLv_ == 2);
    CHECK(all->Goals()[1]->mLv_ == 5);
    CHECK(Ticks() == std::vector<bool>{true, true});
}

TEST_CASE_FIXTURE(AtTheForge, "25 ticked groups go in batches of 10, 10 and 5, and the window closes after them") {
    GiveCannons(0, 1, 75);
    const int& reloads = Hear("Home_Forge_ReLoadDataCannon");
    const auto all = OpenForgeAll();
    REQUIRE(all->Groups().size() == 25);
    all->Confirm();
    CHECK(CloseEachGotItem() == 3);
    CHECK_FALSE(game.IsOpen(UI_Home_ForgeAll::kName));
    CHECK(OnServerCount(0, 1) == 0);
    CHECK(OnServerCount(1, 1) == 25);
    CHECK(Record(1, 1)->mCount_ == 25);
    CHECK(reloads == 1);
}

TEST_CASE_FIXTURE(AtTheForge, "after a refused batch, a confirm sends only the groups not yet forged") {
    GiveCannons(0, 1, 75);
    // The server holds fewer than the game shows: the third batch is refused.
    OnServerStock([](RewardItems& stock) { stock.mutable_cannonarray(0)->set_count(60); });
    const auto all = OpenForgeAll();
    const ExpectedError refused("Not enough");
    all->Confirm();
    for (int batch = 0; batch < 2; ++batch) {
        REQUIRE(game.RunUntil([this] { return game.IsOpen("UI_GotItem"); }, 10));
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
        game.RunSeconds(0.5);
    }
    game.RunSeconds(1);
    CHECK(game.IsOpen(UI_Home_ForgeAll::kName));
    CHECK(OnServerCount(1, 1) == 20);
    const std::vector<bool>& ticks = Ticks();
    REQUIRE(ticks.size() == 25);
    CHECK(std::count(ticks.begin(), ticks.begin() + 20, true) == 0);
    CHECK(std::count(ticks.begin() + 20, ticks.end(), true) == 5);
}

TEST_CASE_FIXTURE(AtTheForge, "a grade SS yield starts unticked, and its switch ticks every such row") {
    GiveCannons(3, 1, 3);
    GiveCannons(0, 1, 3);
    const auto all = OpenForgeAll();
    REQUIRE(all->Groups().size() == 2);
    // Grade C forges first; the grade S kind yields grade SS.
    CHECK(Ticks() == std::vector<bool>{true, false});
    Ticks()[0] = false;
    Named<Toggle>(all->GetNode(), "Grade_SS").SetOn(true);
    CHECK(Ticks() == std::vector<bool>{false, true});
    Named<Toggle>(all->GetNode(), "Grade_B").SetOn(false);
    Named<Toggle>(all->GetNode(), "Grade_B").SetOn(true);
    CHECK(Ticks() == std::vector<bool>{true, true});
}

TEST_CASE_FIXTURE(AtTheForge, "a forge-all whose forge has closed under it still reloads the defence's cannon list") {
    GiveCannons(0, 1, 3);
    REQUIRE(OpenForge());
    const auto all = OpenForgeAll();
    REQUIRE(all->Groups().size() == 1);
    // Back closes the forge, which has the defence reload its list, and leaves the forge-all open over it.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_Forge::kName, true);
    game.Step(2);
    REQUIRE(game.IsOpen(UI_Home_ForgeAll::kName));
    const int& reloads = Hear("RefreshCannonShow");
    all->Confirm();
    CHECK(CloseEachGotItem() == 1);
    CHECK(OnServerCount(0, 1) == 0);
    CHECK(reloads >= 1);
}

TEST_CASE_FIXTURE(AtTheForge, "a forge closed before its answer still has the defence reload its cannon list") {
    GiveCannons(0, 1, 3);
    const auto forge = OpenForge();
    const SharedList<HL_CannonData> units = forge->Units();
    REQUIRE(units.size() == 3);
    for (const auto& unit : units) forge->AddItemToForge(unit, Vec3(0.f));
    game.Tap("UI_Home_Forge/Btn_Forge");
    // Back closes the forge before the server answers, and the defence reloads its list then, on the old units.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_Forge::kName, true);
    const int& reloads = Hear("RefreshCannonShow");
    REQUIRE(game.RunUntil([] { return OnServerCount(1, 1) == 1; }, 10));
    game.RunSeconds(0.5);
    CHECK(OnServerCount(0, 1) == 0);
    CHECK(reloads >= 1);
}

TEST_CASE_FIXTURE(AtTheForge, "a forge-all confirmed twice before the server's answer forges its groups once") {
    GiveCannons(0, 1, 6);
    const auto all = OpenForgeAll();
    REQUIRE(all->Groups().size() == 2);
    const ServedRequests batches(PlaneTcp::CompositeCannon);
    all->Confirm();
    all->Confirm();
    CHECK(CloseEachGotItem() == 1);
    CHECK(batches.Count() == 1);
    CHECK(OnServerCount(1, 1) == 2);
    CHECK(Record(1, 1)->mCount_ == 2);
    CHECK(LogWatch::TakeFailures().empty());
}

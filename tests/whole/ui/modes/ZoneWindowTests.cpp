#include <doctest/doctest.h>

#include "backend/ledger/PersonComposer.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivityEntries.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/player/Pilot.h"
#include "tables/Activity.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/modes/zone/UI_IllegalZone_Ready.h"
#include "whole/ui/modes/ActivityWindowFixture.h"

namespace {

constexpr int kZoneKind = 3;

IllegalZone& Zone() {
    return Manager<IllegalZone>();
}

/// A player with some of the zone cleared, its map opened from the activities as a player opens it.
struct ZoneMap : ActivityWindowFixture {
    explicit ZoneMap(int cleared = 2) {
        Zone().mIllegalZoneArchivedCount_ = cleared;
        InHangar::OnServerRecord([cleared](PlaneTcp::Person& record) {
            UD ud = backend::ReadUd(record);
            ud.set_illegalzonearchivedcount(cleared);
            backend::WriteUd(record, ud);
        });
        TapActivity("ActivityMap_IllegalZone");
        game.WaitFor("UI_IllegalZone_Main");
        map = UI_Manager::Find<UI_IllegalZone_Main>();
        REQUIRE(map);
        game.RunSeconds(0.5);
    }

    Handle<IllegalZone_Level_ItemSAComponent> Cell(int slot) const {
        REQUIRE(slot < std::ssize(map->Cells()));
        return map->Cells()[slot];
    }
    bool CellShows(int slot, std::string_view part) const {
        const Handle<Node> node = Cell(slot)->GetNode().FindDescendant(part);
        return node && node->IsActive();
    }
    void TapCell(int slot) { game.Tap("UI_IllegalZone_Main/Level_" + std::to_string(slot + 1)); }

    /// The entry window of a level, opened by its cell.
    Handle<UI_IllegalZone_Ready> OpenLevel(int slot) {
        TapCell(slot);
        game.WaitFor("UI_IllegalZone_Ready");
        game.RunSeconds(0.5);
        return UI_Manager::Find<UI_IllegalZone_Ready>();
    }

    static std::shared_ptr<Activity> Running() { return ::Running<ActivitySchedule>().GetActivityByAcID(kZoneKind); }

    Handle<UI_IllegalZone_Main> map;
};

}  // namespace

TEST_CASE("the zone's map shows its cleared, current, locked and coming levels, and answers each tap") {
    ZoneMap menu;
    // Five levels on six points: the last point is a level still to come.
    REQUIRE(menu.map->Cells().size() == 6);
    const std::vector<int> rows = {3, 4, 7, 9, 10, -1};
    for (int slot = 0; slot < 6; ++slot) {
        CAPTURE(slot);
        CHECK(menu.Cell(slot)->LevelRow() == rows[slot]);
        CHECK(menu.CellShows(slot, "Level_Complete") == (slot < 2));
        CHECK(menu.CellShows(slot, "Level_Now") == (slot == 2));
        // A level still to come says so alone, with no padlock or number under its words.
        CHECK(menu.CellShows(slot, "Level_Locked") == (slot > 2 && slot < 5));
        CHECK(menu.CellShows(slot, "Level_ComingSoon") == (slot == 5));
        CHECK(menu.CellShows(slot, "Level_Num") == (slot < 5));
    }
    CHECK(menu.game.Read("UI_IllegalZone_Main/Level_3/Level_Num") == "3");

    // A locked level names the slot, counted from 0, of the level to clear before it.
    menu.TapCell(3);
    menu.game.Step();
    CHECK(menu.game.Read("UI_Tips_Common/Text_TMP_Tips") == "Unlocks with slot 3.");
    menu.game.RunSeconds(3);
    menu.TapCell(5);
    menu.game.Step();
    CHECK(menu.Tipped(82));
    CHECK_FALSE(menu.game.IsOpen("UI_IllegalZone_Ready"));

    // The current level is not cleared yet, so it cannot be swept.
    const auto ready = menu.OpenLevel(2);
    REQUIRE(ready);
    CHECK(menu.Shown("UI_IllegalZone_Ready", "Bg_Lock"));
    CHECK(menu.game.Read("UI_IllegalZone_Ready/Text_LevelName") == "Level 3");
    menu.game.Tap("UI_IllegalZone_Ready/Btn_Sweep");
    menu.game.Step();
    CHECK(menu.Tipped(99));
}

TEST_CASE("a chain longer than the map's points shows no more levels than points, and a short one fills with slots") {
    ZoneMap menu(0);
    // Every cell carries a level or is still to come, in the order of the points.
    int coming = 0;
    for (const auto& cell : menu.map->Cells()) coming += cell->LevelRow() < 0 ? 1 : 0;
    CHECK(coming == 1);
    CHECK(menu.CellShows(0, "Level_Now"));
    CHECK_FALSE(menu.CellShows(0, "Level_Locked"));
}

TEST_CASE("one tap on a zone level's start sends one entry, and the battle of that level is flown to its settlement") {
    ZoneMap menu;
    const auto ready = menu.OpenLevel(1);
    REQUIRE(ready);
    // The rewards' tiles show no amounts, which hang on the kills: the caption over them says so.
    CHECK(menu.game.Read("UI_IllegalZone_Ready/Text_Rewards") == "Drops: the more you shoot down, the more you get");
    const int64_t before = ActivityWindowFixture::EntriesOnServer(kZoneKind);
    const auto zone = ZoneMap::Running();
    REQUIRE(zone);
    const int left = Manager<ActivityEntries>().GetActivityRemainingEnterTime(*zone);
    menu.game.Tap("UI_IllegalZone_Ready/Btn_Activity_Start");
    menu.game.Tap("UI_IllegalZone_Ready/Btn_Activity_Start");
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 5));
    CHECK(ActivityWindowFixture::EntriesOnServer(kZoneKind) == before + 1);
    // Without energy too, the entry is one of the day's: the game shows one fewer, as the server counts them.
    CHECK(Manager<ActivityEntries>().GetActivityRemainingEnterTime(*zone) == left - 1);
    CHECK(Zone().GetIllegalLevelIndex() == 1);
    CHECK(Manager<CurrentBattle>().mActivityModeType_ == 4);
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));

    // Flown to its end, as a hurried player does: an offer of a revive is left to run out.
    Pilot pilot(menu.game);
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    // The settlement has been booked: no entry of an activity is open on the server any more.
    REQUIRE(menu.game.RunUntil([] { return CounterOnServer("activity.open") == 0; }, 30));
    CHECK(ActivityWindowFixture::EntriesOnServer(kZoneKind) == before + 1);
}

TEST_CASE("with energy on, a free zone entry short of stamina offers energy and sends nothing") {
    ZoneMap menu;
    Manager<CurrentBattle>().mIsUseEnergy_ = true;
    const auto ready = menu.OpenLevel(0);
    REQUIRE(ready);
    CHECK(menu.Shown("UI_IllegalZone_Ready", "Btn_Energy_Start"));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Activity_Start"));
    CHECK(menu.game.Read("UI_IllegalZone_Ready/Text_TMP_SpNum") == "x5");
    Running<Wallet>().mStamina_ = 4;
    const int64_t before = ActivityWindowFixture::EntriesOnServer(kZoneKind);
    menu.game.Tap("UI_IllegalZone_Ready/Btn_Energy_Start");
    menu.game.Step();
    CHECK(menu.Tipped(29));
    CHECK_FALSE(menu.game.IsOpen("UI_BuyEnergy_Popup"));
    menu.game.RunSeconds(1);
    CHECK(menu.game.IsOpen("UI_BuyEnergy_Popup"));
    CHECK_FALSE(ready->IsEntering());
    CHECK(ActivityWindowFixture::EntriesOnServer(kZoneKind) == before);
    CHECK_FALSE(menu.CurtainOpen());
    Manager<CurrentBattle>().mIsUseEnergy_ = false;
}

TEST_CASE("with no entry left the zone offers only the gem entry, and with none to buy it answers tip 50") {
    ZoneMap menu;
    ActivityEntries& entries = Manager<ActivityEntries>();
    const auto zone = ZoneMap::Running();
    REQUIRE(zone);
    entries.SetActivityRemainingEnterTime(*zone, 0);
    entries.SetActivityBuyEnterTime(*zone, 0);
    const auto ready = menu.OpenLevel(0);
    REQUIRE(ready);
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Activity_Start"));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Energy_Start"));
    CHECK(menu.Shown("UI_IllegalZone_Ready", "Btn_Activity_Buy_Gem"));
    CHECK(menu.Shown("UI_IllegalZone_Ready", "Text_Atitvity_CanBuyTime"));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Sweep"));
    menu.game.Tap("UI_IllegalZone_Ready/Btn_Activity_Buy_Gem");
    menu.game.Step();
    CHECK(menu.Tipped(50));
    CHECK_FALSE(menu.game.IsOpen("UI_Activity_BuyPlayTime"));
}

TEST_CASE("a running zone sweep hides the starts, and once done the window and every cleared cell offer it") {
    ZoneMap menu;
    auto sweep = std::make_shared<SweepData>();
    // Two seconds short of its end, flown on the first level.
    sweep->Init(0, Calendar::GetTimeStamp(false) - 58, 60, SweepType::ST_illegalZone, 0);
    Running<Sweeps>().AddSweepData(UI_IllegalZone_Main::kSweepKey, sweep);
    const auto ready = menu.OpenLevel(1);
    REQUIRE(ready);
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Activity_Start"));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Sweep"));
    CHECK(menu.Shown("UI_IllegalZone_Ready", "Sweep_Countdown"));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Btn_Sweep_ClaimReward"));
    REQUIRE(menu.game.RunUntil([&] { return menu.Shown("UI_IllegalZone_Ready", "Btn_Sweep_ClaimReward"); }, 5));
    CHECK_FALSE(menu.Shown("UI_IllegalZone_Ready", "Sweep_Countdown"));
    menu.game.RunSeconds(1.2);
    CHECK(menu.CellShows(0, "Mark_Sweep_IllegalZone"));
    CHECK(menu.CellShows(1, "Mark_Sweep_IllegalZone"));
    CHECK_FALSE(menu.CellShows(3, "Mark_Sweep_IllegalZone"));

    // Any cleared cell collects the zone's one sweep, whatever level it flew; the record is gone afterwards. (The
    // device's own reward is rolled here: the server's claim goes with the sweep's result.)
    *SessionFlags::IsUseTcp = false;
    UI_Manager::GetInstance()->RemoveWindowByName("UI_IllegalZone_Ready", true);
    menu.game.Step(2);
    menu.TapCell(1);
    REQUIRE(menu.game.RunUntil([] { return !Running<Sweeps>().GetSweepDataByKey(UI_IllegalZone_Main::kSweepKey); }, 5));
    CHECK_FALSE(menu.game.IsOpen("UI_IllegalZone_Ready"));
    *SessionFlags::IsUseTcp = true;
}

TEST_CASE("a scroll map won outside the zone, as the annihilation, clears none of the zone's levels") {
    ActivityWindowFixture menu;
    REQUIRE(Zone().mIllegalZoneArchivedCount_ == 0);
    menu.TapActivity("ActivityMap_Destroy");
    // Its content is fetched first.
    menu.game.WaitFor("UI_Tips_StartGame_Download/Btn_Confirm");
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
    menu.game.WaitFor("UI_Activity_Ready", 120);
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_Activity_Ready/Btn_Activity_Start");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    Pilot pilot(menu.game);
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    REQUIRE(Manager<BattleScore>().IsLevelComplete());
    // Through the score panel and out: the settlement's closing sends the zone's progress, which the server would
    // refuse for a level that nobody flew.
    const auto isLeft = [&] {
        for (const char* next : {"UI_GameOver/Btn_Next", "UI_GameOver/Btn_Ok"}) {
            if (!Journey::FindAll(next).empty()) menu.game.Tap(next);
        }
        return Scenes::CurrentName() != "Scene_Game";
    };
    REQUIRE(menu.game.RunUntil(isLeft, 60));
    menu.game.RunSeconds(2);
    CHECK(Zone().mIllegalZoneArchivedCount_ == 0);
}

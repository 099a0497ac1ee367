// A raid flown in the game on its own server, flown again by the game's judge from the case that the server keeps of
// it: the defender's decks as the store held them, the seed and the record.

#include <doctest/doctest.h>

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Rivals.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/sync/HomelandSync.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "support/UiChecks.h"
#include "support/client/FlownAlike.h"
#include "support/client/KeptBattleCases.h"
#include "support/client/ServerStore.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "ui/homeland/HomeRaidRows.h"
#include "ui/homeland/UI_HomeDefense.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/homeland/RaidTarget.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

using namespace playthrough;

namespace {

/// Far enough on for the home base and its raids.
constexpr int kRaidStage = 16;

/// The raid or revenge that a window has just started, flown with care to its result: its case as the server kept it.
Judge::BattleCase FlyToReport(Journey& game, const KeptBattleCases& cases) {
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    Pilot pilot(game);
    REQUIRE(pilot.FlyUntil([&] { return game.IsOpen("UI_Home_ATK_End"); }, 300));
    if (game.IsFingerDown()) game.LiftFinger();
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));
    return cases.Only();
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid flown in the game is flown again from the server's own case, to the same decks beaten") {
    // A player's base, as the store holds it, or a computer's opponent, which the game builds from its row of the
    // raid list: the list's row rides in the case beside its empty base.
    bool computer = false;
    SUBCASE("on a player's base") {}
    SUBCASE("on a computer's opponent") {
        computer = true;
    }
    const KeptBattleCases cases({PlaneTcp::VerifyInvadeResult});
    InHangar::ReachStage(kRaidStage);
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 2;
    ChooseRaidTarget(game, computer);
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    const Judge::BattleCase raid = FlyToReport(game, cases);
    CHECK(raid.seed() != 0);
    REQUIRE(raid.other_size() == (computer ? 2 : 1));
    CHECK(raid.other(0).type() == PlaneTcp::HomelandQueryPlayer);
    FlownAlike(raid);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a revenge flown in the game is flown again from the server's own case, to the same end") {
    const KeptBattleCases cases({PlaneTcp::VerifyRevengeResult});
    InHangar::ReachStage(kRaidStage);
    // A rival's raid on the player's base ten minutes ago, whose revenge is open for another hour.
    const int64_t now = Calendar::GetTimeStamp(false);
    HomelandAttackInformation raid;
    std::string raider;
    {
        backend::Database db(ServerStore());
        raider = backend::Rivals::ByNumber(db, 0).value().uuid;
        raid.set_uuid(raider);
        raid.set_timestamp(now - 600);
        raid.set_endtimestamp(now + 3600);
        raid.set_deltascore(20);
        raid.add_defeatarray(true);
        HomelandPlayer base = BaseOnServer().Record();
        *base.add_attackinformation() = raid;
        backend::HomeBases::Save(db, BackEnd::UUID(), base);
    }
    // The raider's base, from the defence log's row.
    raid_rows::ViewBase(raider, 1, true, kRaidStage, raid.endtimestamp(), raid.timestamp());
    game.WaitFor("UI_HomeDefense", 30);
    game.RunSeconds(1.5);
    const auto base = UI_Manager::Find<UI_HomeDefense>();
    REQUIRE(base);
    REQUIRE(base->GetNode().FindDescendant("Btn_FightBack")->IsActiveSelf());
    // Outside the homeland's scene the view's buttons lie under its stage's camera: pressed as by a tap.
    Named<Button>(Handle<Node>(base->GetNode()), "Btn_FightBack").OnClick();
    const Judge::BattleCase revenge = FlyToReport(game, cases);
    REQUIRE(revenge.other_size() == 1);
    PlaneTcp::RespHomelandQueryPlayer decks;
    REQUIRE(decks.ParseFromString(revenge.other(0).body()));
    CHECK(decks.platformarray_size() > 0);
    FlownAlike(revenge);
}

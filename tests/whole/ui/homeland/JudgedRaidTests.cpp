// A raid flown in the game on its own server, flown again by the game's judge from the case that the server keeps of
// it: the defender's decks as the store held them, the seed and the record.

#include <doctest/doctest.h>

#include "backend/world/ComputerOpponents.h"
#include "engine/core/scene/Scenes.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/sync/HomelandSync.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/KeptBattleCases.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "ui/homeland/HomelandWindows.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

using namespace playthrough;

namespace {

/// Far enough on for the home base and its raids.
constexpr int kRaidStage = 16;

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
    REQUIRE(homeland_windows::OpenRaids(0));
    REQUIRE(game.RunUntil([] { return !Journey::FindAll("Attackable_Player").empty(); }, 10));
    game.RunSeconds(1);
    HomelandStanding& standing = Manager<HomelandStanding>();
    std::string target;
    for (const auto& [uuid, info] : standing.mHLAttackInfoDic_)
        if (target.empty() && backend::ComputerOpponents::IsComputer(uuid) == computer) target = uuid;
    REQUIRE_FALSE(target.empty());
    standing.mCurSelectAtkPlayerUUID_ = target;
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    Pilot pilot(game);
    REQUIRE(pilot.FlyUntil([&] { return game.IsOpen("UI_Home_ATK_End"); }, 300));
    if (game.IsFingerDown()) game.LiftFinger();
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));

    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == 1);
    const Judge::BattleCase& raid = battles.front();
    CHECK(raid.seed() != 0);
    REQUIRE(raid.other_size() == (computer ? 2 : 1));
    CHECK(raid.other(0).type() == PlaneTcp::HomelandQueryPlayer);
    const std::vector<Judge::Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == 1);
    CAPTURE(verdicts[0].reason());
    REQUIRE(verdicts[0].outcome() == Judge::Verdict::FLOWN);
    MESSAGE(FiguresOf(raid.report()));
    CHECK(FiguresOf(verdicts[0].report()) == FiguresOf(raid.report()));
}

// A duel against another device's player, flown in the game on its own server and flown again by the game's judge
// from the case that the server keeps of it: the rival's login, and its states as the room relayed them.

#include <doctest/doctest.h>

#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/KeptBattleCases.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "whole/ui/chat/ChatDuelFixture.h"

TEST_CASE_FIXTURE(ChatDuel,
                  "a duel against another player is flown again from the server's case, the rival's states as the room "
                  "relayed them, to the same end") {
    // The rival runs four waves ahead of the player, who loses; or it stays at the start while the player flies on.
    int lead = 0;
    SUBCASE("the rival runs ahead") {
        lead = 4;
    }
    SUBCASE("the rival stays behind") {
        lead = -1;
    }
    const KeptBattleCases cases({PlaneTcp::PvpEndGet});
    const int room = TakeDevicesBet();
    game.WaitFor("UI_InGame", 30);
    const auto own = [] { return PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEndEnvelope::UUID()); };
    REQUIRE(game.RunUntil([&] { return *PvpMatch::mIsPvpUpdate_ && own() != nullptr; }, 30));
    PlaneTcp::ReqSetPvpInformation state;
    state.set_roomid(room);
    const bool ended = game.RunUntil(
        [&] {
            if (game.IsOpen("UI_PvpEnd")) return true;
            const auto* mine = own();
            const int wave = mine ? (*mine)->mCurWave_ : 0;
            state.set_pvpinformation(State(lead > 0 ? wave + lead : 0, 100));
            Ask<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, state);
            // Half a second of the player's flight, as often as a game writes its state.
            for (int frame = 0; frame < 30 && !game.IsOpen("UI_PvpEnd"); ++frame) pilot.Fly();
            return game.IsOpen("UI_PvpEnd");
        },
        900);
    REQUIRE(ended);
    game.LiftFinger();
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));

    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() == 1);
    const Judge::BattleCase& duel = battles.front();
    REQUIRE(duel.other_size() == 4);
    PlaneTcp::RespLoginStepOne rival;
    REQUIRE(rival.ParseFromString(duel.other(0).body()));
    CHECK(rival.uuid() == rivalUuid);
    CHECK(duel.outside_size() > 0);
    const std::vector<Judge::Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == 1);
    CAPTURE(verdicts[0].reason());
    REQUIRE(verdicts[0].outcome() == Judge::Verdict::FLOWN);
    MESSAGE(FiguresOf(duel.report()), "; ", duel.outside_size(), " states relayed");
    CHECK(FiguresOf(verdicts[0].report()) == FiguresOf(duel.report()));
    const bool won = UI_Manager::Find<UI_PvpEnd>()->IsWin();
    CHECK(verdicts[0].reachedend() == won);
    if (lead > 0) CHECK_FALSE(won);
}

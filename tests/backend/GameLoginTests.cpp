/*
 * Drives the game's client code through a login and an endless run against a local server, then
 * compares the client's state with the server's. The rig owns a new player, the server and the
 * connection manager, and a test calls LogIn before anything else. A restart is imitated by
 * resetting the connection and logging in again, while the game and server objects stay alive.
 */
#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "game/Facets.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ops/modes/EndlessOps.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

/// The game's own login, over its own transport, to its own server.
struct GameLoginRig {
    // Answers are gathered in a list, so a refused login, a timeout and a callback heard twice by
    // the time the wait ends all give false.
    bool LogIn() {
        tcp->Init();
        std::vector<bool> heard;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { heard.push_back(result); });
        return game.RunUntil([&] { return !heard.empty(); }, 30) && heard == std::vector<bool>{true};
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};

}  // namespace

TEST_CASE_FIXTURE(GameLoginRig,
                  "the game logs in to its own server, and what the server holds is what the game shows") {
    REQUIRE(LogIn());
    const std::vector<std::string> none;
    // The check returns its differences as text. An empty list means the two sides agree, and the
    // joined list is captured to show what differs on failure.
    const auto first = CheckLedgerMirrorsGame(*server);
    CAPTURE(Join(first, "\n"));
    CHECK(first == none);
    CHECK(Running<Wallet>().mGold == 700);

    // Again, as after a restart of the game with its saves: the same account, and no second upload.
    tcp->Reset();
    REQUIRE(LogIn());
    CHECK(CheckLedgerMirrorsGame(*server) == none);
}

TEST_CASE_FIXTURE(GameLoginRig,
                  "the kills of an endless run, as its settlement reports them, are on the profile "
                  "after the next login") {
    REQUIRE(LogIn());
    // Past the stage that opens the mode.
    EditRecordOnServer(BackEnd::UUID(), [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
    std::optional<bool> entered;
    EndlessOps::EndlessEnterNew([&](bool success, auto) { entered = success; }, false);
    REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
    REQUIRE(*entered);
    BattleTally& tally = Running<BattleTally>();
    tally.mKillMonsterCountInBattle_ = 25;
    tally.mKillBossCountInBattle_ = 2;
    std::optional<int> coins;
    // A failed settlement is stored as -1, which keeps it apart from a run that paid 0 coins and
    // from no answer yet.
    EndlessOps::EndlessModeOverAboutData(6, 80, {}, {}, {}, 0, 0,
                                         [&](bool success, int paid, int, int, auto) { coins = success ? paid : -1; });
    REQUIRE(game.RunUntil([&] { return coins.has_value(); }));
    CHECK(*coins == 80);

    // With the local count cleared, the 27 below (25 monsters and 2 bosses) can only have come
    // back with the login.
    Running<PlayerProfile>().mTotalKillCount_ = 0;
    tcp->Reset();
    REQUIRE(LogIn());
    CHECK(Running<PlayerProfile>().mTotalKillCount_ == 27);
}

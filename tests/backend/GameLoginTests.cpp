#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "game/Facets.h"
#include "game/state/Wallet.h"
#include "net/PlaneTcpMgr.h"
#include "ops/PlaneTcpOp.h"
#include "support/client/LedgerCheck.h"
#include "support/client/NewPlayer.h"
#include "support/client/RecordingHost.h"

namespace {

/// The game's own login, over its own transport, to its own server.
struct GameLoginRig {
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
    const auto first = CheckLedgerMirrorsGame(*server);
    CAPTURE(Join(first, "\n"));
    CHECK(first == none);
    CHECK(Running<Wallet>().mGold == 700);

    // Again, as after a restart of the game with its saves: the same account, and no second upload.
    tcp->Reset();
    REQUIRE(LogIn());
    CHECK(CheckLedgerMirrorsGame(*server) == none);
}

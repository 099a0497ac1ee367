#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/runtime/Engine.h"
#include "game/state/Storage.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/NewPlayer.h"
#include "support/client/RecordingHost.h"

namespace {

/// The game logged in to its own server, as a new player.
struct ShopJourney {
    ShopJourney() {
        tcp->Init();
        std::vector<bool> heard;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }, 30));
        REQUIRE(heard == std::vector<bool>{true});
    }
    /// What the windows do with what they show: add it.
    static void Keep(const PlaneTcp::ItemList& records) {
        for (const auto& record : records)
            Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*record), true);
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};

}  // namespace

TEST_CASE_FIXTURE(ShopJourney,
                  "after a chest and a mail's claim, a login from nothing gives back what the game holds") {
    {
        backend::Database store(Engine::Current().DataFolder() / "backend" / "store.sqlite");
        Email mail;
        mail.set_id("welcome");
        mail.set_starttime(1);
        mail.mutable_rewards()->set_gold(120);
        mail.mutable_rewards()->set_diamond(15);
        backend::Mailbox(store, BackEnd::UUID()).Send(mail);
    }
    int answers = 0;
    PlaneTcpOp::BuyBoxNew(0, 0, 0, [&](const auto& pieces, int, int) {
        REQUIRE(pieces);
        Keep(PlaneTcp::ItemList(pieces->begin(), pieces->end()));
        ++answers;
    });
    // The chest's totals arrive a frame after its answer; the claim comes after them, as a player's would.
    REQUIRE(game.RunUntil([&] { return answers == 1; }));
    game.Step(2);
    PlaneTcpOp::NewGetEmailReword(
        {"welcome"},
        [&](bool success, const auto& items, const auto&) {
            CHECK(success);
            Keep(items);
            ++answers;
        },
        true);
    REQUIRE(game.RunUntil([&] { return answers == 2; }));
    game.RunSeconds(3);

    const std::vector<std::string> none;
    const auto differences = CheckLedgerMirrorsGame(*server);
    CAPTURE(Join(differences, "\n"));
    CHECK(differences == none);
}

/*
 * Logs a new player in to a local back end over loopback, then checks what the game holds
 * afterwards. The rig starts the server, opens the connection and drives the login by running the
 * game until each answer arrives.
 */
#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "data/equipment/BaseEquipmentData.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/ServerSync.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "tables/Weapon.h"

namespace {

/// A new player's game against the real local back end, over loopback.
struct LocalLoginRig {
    static const backend::ServerKeys& Keys() {
        // Making a key takes a while, so all the tests share one.
        static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'k'),
                                               std::string(16, 'v')};
        return kKeys;
    }

    // The connection must be up before the login is sent. The last second lets the game take in
    // what follows the answer.
    void LogIn() {
        tcp->Init();
        REQUIRE(game.RunUntil([&] { return tcp->IsCheckHearBeat(); }));
        PlaneTcpOp::LoginStepOne("", [this](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }, 20));
        game.RunSeconds(1);
    }

    // Members are built in this order, so the server is started before the client is fetched.
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
    std::vector<bool> heard;
};

}  // namespace

TEST_CASE_FIXTURE(LocalLoginRig, "a new player logs in to the local back end and takes its record") {
    LogIn();
    // Comparing the whole list also catches a callback that fires twice.
    CHECK(heard == std::vector<bool>{true});
    CHECK(*PlaneTcpOp::IsLogin);
    // A UUID written as text has 32 hex digits and 4 hyphens.
    CHECK(BackEnd::UUID().size() == 36);
    CHECK(Running<Wallet>().mGold == 700);
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    CHECK(weapon->mDataTypeIndex_ == tables::Weapon::kNumber);
}

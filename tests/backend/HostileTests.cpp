// A player who lies to the server through the wire: each attempt grants nothing beyond what the server's own tables
// and the player's own record allow.

#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/HostileClient.h"

TEST_CASE("a hostile client logs in to a server of its own and reads the store") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const StoreHoldings held = cheat.Holdings();
    CHECK(held.Gold() == 700);
    CHECK(held.record.namestr() == "Cheat");
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, 300); });
    const StoreHoldings after = cheat.Holdings();
    CHECK(after.GrownSince(held).size() == 1);
    CHECK(cheat.LoginRecord().gold() == 1000);
}

#include "backend/ServerRig.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Notices.pb.h"

namespace {

/// A stand-in for a settlement: it pays 10 gold a time, and says how much the player then holds.
PlaneTcp::RespTestNotify PayTen(backend::Call& call, const PlaneTcp::ReqTestNotify&) {
    call.ledger.Grant(backend::Holding::eGold, 0, 10);
    PlaneTcp::RespTestNotify reply;
    reply.mutable_respbase()->set_msg(std::to_string(call.ledger.Balance(backend::Holding::eGold)));
    return reply;
}

const backend::Registration kPayTen(PlaneTcp::TestNotify, &PayTen, {.once = true});

std::string Pay(ServerRig& rig, PlaneTcp::ReqType which) {
    PlaneTcp::ReqTestNotify request;
    request.set_testnotifytype(which);
    return rig.Get<PlaneTcp::RespTestNotify>(std::move(request)).respbase().msg();
}

}  // namespace

TEST_CASE_FIXTURE(ServerRig, "a request that comes again is paid once and answered as the first time, even later") {
    LogIn();
    CHECK(Pay(*this, PlaneTcp::Login) == "710");
    CHECK(Pay(*this, PlaneTcp::Login) == "710");
    CHECK(Pay(*this, PlaneTcp::Pay) == "720");

    // Over a new link, as after a time-out and a reconnect.
    server->Server().DropConnections();
    game.RunSeconds(1);
    tcp->Reset();
    Connect();
    CHECK(Pay(*this, PlaneTcp::Login) == "710");
    CHECK(Pay(*this, PlaneTcp::Pay) == "720");
}

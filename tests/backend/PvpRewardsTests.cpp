#include <doctest/doctest.h>

#include "backend/core/ServerError.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/HostileClient.h"

namespace {

PlaneTcp::ReqClaimPvpPassReward Levels(std::initializer_list<int> free, std::initializer_list<int> paid = {}) {
    PlaneTcp::ReqClaimPvpPassReward request;
    for (const int level : free) request.add_freelevels(level);
    for (const int level : paid) request.add_tokenlevels(level);
    return request;
}

}  // namespace

TEST_CASE("a duel pass level is granted once, however often the device names it") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // One win reaches the first level, which pays 1000 gold free; the second level needs a win more.
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.set_pvpwins(1); });
    const auto refusal = [&](PlaneTcp::ReqClaimPvpPassReward request) {
        return static_cast<backend::ServerError>(
            player.Refusal<PlaneTcp::RespClaimPvpPassReward>(PlaneTcp::ClaimPvpPassReward, std::move(request)));
    };
    const int64_t gold = player.Holdings().Gold();

    // A level reached beside one that is not, or named twice: refused whole, and nothing of it paid.
    CHECK(refusal(Levels({0, 1})) == backend::ServerError::eBadRequest);
    CHECK(refusal(Levels({0, 0})) == backend::ServerError::eBadRequest);
    // The paid track without the pass.
    CHECK(refusal(Levels({}, {0})) == backend::ServerError::eBadRequest);
    CHECK(player.Holdings().Gold() == gold);

    const auto claimed = player.Get<PlaneTcp::RespClaimPvpPassReward>(PlaneTcp::ClaimPvpPassReward, Levels({0}));
    CHECK(claimed.freebits() == 1);
    CHECK(player.Holdings().Gold() == gold + 1000);
    // Asked again, as by a second tap that went out before the first answer: refused.
    CHECK(refusal(Levels({0})) == backend::ServerError::eAlreadyClaimed);
    CHECK(player.Holdings().Gold() == gold + 1000);
    CHECK(server.Counter(player.uuid, "pvp.passFree") == 1);
}

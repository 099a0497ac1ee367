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

TEST_CASE("the ladder's score is the server's: an upload that names one reaches no rank beyond it") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn([](PlaneTcp::Person& upload) {
        upload.set_pvprankscore(9'000);
        upload.set_pvpwins(500);
    });
    CHECK(server.Record(cheat.uuid).pvprankscore() == 0);
    CHECK(server.Record(cheat.uuid).pvpwins() == 0);
    CHECK(cheat.LoginRecord().pvprankscore() == 0);
    const int64_t gold = cheat.Holdings().Gold();
    // The second rung needs 300 points, which the upload named and the duels never gave.
    PlaneTcp::ReqClaimPvpRankReward second;
    second.add_rows(1);
    CHECK(static_cast<backend::ServerError>(cheat.Refusal<PlaneTcp::RespClaimPvpRankReward>(
              PlaneTcp::ClaimPvpRankReward, std::move(second))) == backend::ServerError::eBadRequest);
    CHECK(cheat.Holdings().Gold() == gold);
    // The first rung needs none.
    PlaneTcp::ReqClaimPvpRankReward first;
    first.add_rows(0);
    CHECK(
        cheat.Get<PlaneTcp::RespClaimPvpRankReward>(PlaneTcp::ClaimPvpRankReward, std::move(first)).claimedbits()[0] ==
        '1');
}

/*
 * Sends daily supply requests as one player and checks the replies, the refusal codes and the
 * stored holdings. The steps share that player and the server's clock, so each depends on those
 * before it: refusals first, then a paid claim, the wait, and a second claim once the clock is
 * moved.
 */
#include <doctest/doctest.h>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/HostileClient.h"

namespace {

// Comes to 110045, the key under which the ledger holds the ticket as eGoods.
constexpr int64_t kTicket = 11 * 10000 + 45;

// Mode 0 claims by advert and mode 1 by ticket; 7 stands for a mode that the server does not know.
PlaneTcp::ReqGetDailySupplyReward Mode(uint32_t mode) {
    PlaneTcp::ReqGetDailySupplyReward request;
    request.set_modeindex(mode);
    return request;
}

}  // namespace

TEST_CASE("the daily supply is paid once a server day, for an advert or one ticket that the server takes") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    CHECK(player.Refusal<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(7)) ==
          static_cast<uint32_t>(backend::ServerError::eBadRequest));
    // No ticket to spend.
    CHECK(player.Refusal<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(1)) != 0);

    // Two tickets, because the claim spends one and the other must remain: the later refusal of
    // mode 1 then comes from the limit, not from a lack of tickets.
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kTicket, 2); });
    const StoreHoldings before = player.Holdings();
    const auto paid = player.Get<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(1));
    CHECK(paid.reward().diamond() == 30);
    CHECK(paid.reduce().goods_size() == 1);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kTicket) == 1);
    CHECK(player.Holdings().Gems() == before.Gems() + 30);
    CHECK(paid.newnexttime() > server.now);
    // Until the next time, neither way pays again, and login tells the client when it is.
    CHECK(player.Refusal<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(0)) ==
          static_cast<uint32_t>(backend::ServerError::eLimitReached));
    CHECK(player.Refusal<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(1)) ==
          static_cast<uint32_t>(backend::ServerError::eLimitReached));
    CHECK(backend::ReadUd(player.LoginRecord()).nextvaliddailyadrewardtimestamp() == paid.newnexttime());
    // Set to exactly the promised time, not past it, so the claim must be open from that moment
    // on.
    server.now = paid.newnexttime();
    CHECK(player.Get<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, Mode(0)).reward().diamond() ==
          30);
}

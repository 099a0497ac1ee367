/*
 * Sends lists of voucher picks to a server: three that must be refused as a whole, then one that
 * uses up all the vouchers, which also proves that the refusals took none.
 */
#include <doctest/doctest.h>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int64_t kVoucher = 11 * 10000 + 97;

// Repeated picks stay separate entries, so {0, 0, 2} asks for three rewards and costs three
// vouchers.
PlaneTcp::ReqGetVoucherReward Picks(std::vector<int> picks) {
    PlaneTcp::ReqGetVoucherReward request;
    request.set_typeindex(0);
    for (const int pick : picks) request.add_selectitemindex(pick);
    return request;
}

}  // namespace

TEST_CASE("each voucher pick spends one voucher and pays its menu entry") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kVoucher, 3); });
    CHECK(player.Refusal<PlaneTcp::RespGetVoucherReward>(PlaneTcp::GetVoucherReward, Picks({0, 0, 0, 0})) != 0);
    // The first pick is valid and only the second is not, yet no voucher may go for the valid one:
    // all three are needed for the purchase below.
    CHECK(player.Refusal<PlaneTcp::RespGetVoucherReward>(PlaneTcp::GetVoucherReward, Picks({0, 17})) ==
          static_cast<uint32_t>(backend::ServerError::eNoSuchThing));
    CHECK(player.Refusal<PlaneTcp::RespGetVoucherReward>(PlaneTcp::GetVoucherReward, Picks({})) ==
          static_cast<uint32_t>(backend::ServerError::eBadRequest));
    const StoreHoldings before = player.Holdings();
    const auto paid = player.Get<PlaneTcp::RespGetVoucherReward>(PlaneTcp::GetVoucherReward, Picks({0, 0, 2}));
    CHECK(paid.increase().diamond() == 400);
    CHECK(player.Holdings().Gems() == before.Gems() + 400);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kVoucher) == 0);
}

/*
 * Takes a new player through the video shop and checks that an offer pays for each watch until its
 * adverts are used up. Offers that must be refused come first. Then a ticket is granted on the
 * server's side and the gems offer is watched to its limit. The order matters, as the later
 * refusals rely on what the earlier watches spent.
 */
#include <doctest/doctest.h>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/client/HostileClient.h"

namespace {

// The goods key 110045, used both to grant the ticket and to read how many are left.
constexpr int64_t kTicket = 11 * 10000 + 45;
/// The gems offer, which needs three adverts.
constexpr int kGemsOffer = 1;

PlaneTcp::ReqVideoShop Watch(int row, bool ticket) {
    PlaneTcp::ReqVideoShop request;
    request.set_index(row);
    request.set_isusevideoticket(ticket);
    return request;
}

uint32_t Code(backend::ServerError error) {
    return static_cast<uint32_t>(error);
}

}  // namespace

TEST_CASE("a video shop offer pays each watch up to its adverts, and a ticket is taken by the server") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    CHECK(player.Refusal<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(99, false)) ==
          Code(backend::ServerError::eNoSuchThing));
    CHECK(player.Refusal<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(-1, false)) ==
          Code(backend::ServerError::eNoSuchThing));
    // The offer of a later stage is not open to a new player.
    CHECK(player.Refusal<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(5, false)) ==
          Code(backend::ServerError::eNotUnlocked));

    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kTicket, 1); });
    const StoreHoldings before = player.Holdings();
    // The watch paid by ticket counts as one of the three, so two more without a ticket reach the
    // limit: 3 * 20 = 60 gems.
    const auto paid = player.Get<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(kGemsOffer, true));
    CHECK(paid.increase().diamond() == 20);
    CHECK(paid.reduce().goods_size() == 1);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kTicket) == 0);
    player.Get<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(kGemsOffer, false));
    player.Get<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(kGemsOffer, false));
    CHECK(player.Holdings().Gems() == before.Gems() + 60);
    CHECK(player.Refusal<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(kGemsOffer, false)) ==
          Code(backend::ServerError::eLimitReached));
    // No ticket is left to spend.
    CHECK(player.Refusal<PlaneTcp::RespVideoShop>(PlaneTcp::VideoShop, Watch(0, true)) != 0);

    // A new list of four comes once a day, and starts its offers afresh.
    PlaneTcp::ReqVideoShopRefresh refresh;
    const auto list =
        player.Get<PlaneTcp::RespVideoShopRefresh>(PlaneTcp::VideoShopRefresh, PlaneTcp::ReqVideoShopRefresh());
    CHECK(list.videoadshopdata_size() == 8);
    CHECK(player.Refusal<PlaneTcp::RespVideoShopRefresh>(PlaneTcp::VideoShopRefresh, std::move(refresh)) ==
          Code(backend::ServerError::eLimitReached));
}

/*
 * Checks the two ways to get missing gold through BuyLackGold, for gems or as a free offer, and
 * the video ticket that claims the same offer. Each test keeps the expected balances beside the
 * server's and compares them after the requests. The steps within a test depend on their order,
 * since gems, tickets and the day's claims carry over from one to the next.
 */
#include "backend/StoreRig.h"
#include "backend/handlers/ItemRows.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"

using backend::Holding;

namespace {

// A new player's gold shortage shop: the collecting talent's 2 gold a minute and none from waves, so the first
// offer is (2 + 1) x 480 + 200.
constexpr int kFirstOffer = 1640;
constexpr int kStartGold = 700;
constexpr int64_t kTicket = backend::GoodsKey(backend::ItemRow::eMovieTicket);

// Way 0 pays with gems and way 1 takes the free offer.
PlaneTcp::ReqBuyLackGold Lack(uint32_t way, uint32_t gold) {
    PlaneTcp::ReqBuyLackGold request;
    request.set_way(way);
    request.set_goldcount(gold);
    return request;
}

// Spends one ticket. Type 2 brings the shop's gold, while type 0 brings none.
PlaneTcp::ReqConsumeVideoTickets Tickets(uint32_t type) {
    PlaneTcp::ReqConsumeVideoTickets request;
    request.set_count(1);
    request.set_type(type);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "the gold that a purchase lacks costs a gem for each 160 and one for the rest") {
    struct Case {
        uint32_t gold;
        int64_t gems;
    };
    // Exactly the sum of the three prices below, 10 + 1 + 1.
    Grant(Holding::eDiamond, 0, 12);
    int64_t gold = kStartGold;
    int64_t gems = 12;
    // 1599 is 9 * 160 + 159, so it costs 9 gems and one more for the rest.
    for (const Case& c : {Case{1599, 10}, Case{150, 1}, Case{159, 1}}) {
        CAPTURE(c.gold);
        const auto reply = Get<PlaneTcp::RespBuyLackGold>(Lack(0, c.gold));
        gold += c.gold;
        gems -= c.gems;
        CHECK(reply.gold() == gold);
        CHECK(reply.diamond() == gems);
    }
    CHECK(gems == 0);
    // With no gems left, neither a small amount nor one that would wrap into a price of nothing comes free.
    for (const uint32_t asked : {159u, 1u}) CHECK(Refusal<PlaneTcp::RespBuyLackGold>(Lack(0, asked)) == 1002);
    // These amounts are refused as invalid, with 400 and not the 1002 for missing gems.
    for (const uint32_t asked : {0u, 4294967295u, 2147483648u})
        CHECK(Refusal<PlaneTcp::RespBuyLackGold>(Lack(0, asked)) == 400);
    CHECK(Balance(Holding::eGold) == gold);
    CHECK(Balance(Holding::eDiamond) == 0);
}

TEST_CASE_FIXTURE(StoreRig, "the shop's free gold is its first offer's, for an advert or a ticket, five times a day") {
    // One gold above the offer is refused, and the refusal uses up no claim.
    CHECK(Refusal<PlaneTcp::RespBuyLackGold>(Lack(1, kFirstOffer + 1)) == 400);
    CHECK(Get<PlaneTcp::RespBuyLackGold>(Lack(1, kFirstOffer)).gold() == kStartGold + kFirstOffer);

    CHECK(Refusal<PlaneTcp::RespConsumeVideoTickets>(Tickets(2)) == 1004);
    Grant(Holding::eGoods, kTicket, 5);
    CHECK(Get<PlaneTcp::RespConsumeVideoTickets>(Tickets(2)).ticketcount() == 4);
    CHECK(Balance(Holding::eGold) == kStartGold + 2 * kFirstOffer);
    // Tickets spent elsewhere bring no gold here.
    CHECK(Get<PlaneTcp::RespConsumeVideoTickets>(Tickets(0)).ticketcount() == 3);
    CHECK(Balance(Holding::eGold) == kStartGold + 2 * kFirstOffer);

    // Claims one and two were the advert and the type 2 ticket above; the type 0 ticket did not
    // count.
    for (int claim = 3; claim <= 5; ++claim) Get<PlaneTcp::RespBuyLackGold>(Lack(1, kFirstOffer));
    CHECK(Refusal<PlaneTcp::RespBuyLackGold>(Lack(1, kFirstOffer)) == 1006);
    CHECK(Refusal<PlaneTcp::RespConsumeVideoTickets>(Tickets(2)) == 1006);
    // The refused ticket request kept its ticket: 5 less the two spent.
    CHECK(Balance(Holding::eGoods, kTicket) == 3);
    // A full day later the claims are open again.
    game.RunSeconds(24 * 3600);
    Get<PlaneTcp::RespBuyLackGold>(Lack(1, kFirstOffer));
}

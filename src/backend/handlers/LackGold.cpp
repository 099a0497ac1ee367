// The gold of the shortage windows: the coin-lack trade of gems for the gold a purchase lacks (240), the gold
// shortage shop's free gold for an advert (240) or a video ticket (126), and the rule by which that shop prices.

#include <fmt/format.h>

#include <algorithm>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/handlers/OfflineReward.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/world/CampaignStages.h"
#include "data/rules/GoldPacks.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "tables/GoldPack.h"
#include "tables/Stage.h"
#include "tables/Talent.h"

namespace backend {

float LackShopPerMinute(const DataSets& tables, const PlaneTcp::Person& record) {
    // As the client counts it: the collecting talent's value, then every wave of each stage passed, then the waves
    // reached in the furthest stage.
    float perMinute = static_cast<float>(tables.Read(tables::Talent::Value, tables::Talent::row::Patrol));
    const int stages = campaign_stages::Count(tables);
    const int furthest = static_cast<int>(record.stage().chapter());
    for (int stage = 0; stage < furthest && stage < stages; ++stage) {
        const int row = campaign_stages::RowOf(tables, stage);
        perMinute += tables.Read(tables::Stage::IdleGoldPerWave, row) * tables.Read(tables::Stage::Waves, row);
    }
    if (furthest >= 0 && furthest < stages) {
        perMinute += tables.Read(tables::Stage::IdleGoldPerWave, campaign_stages::RowOf(tables, furthest)) *
                     static_cast<int>(record.stage().wave());
    }
    return gold_packs::ToHundredths(perMinute);
}

int LackShopGold(const DataSets& tables, const PlaneTcp::Person& record, int offer) {
    if (offer < 0 || offer >= tables.RowCount(tables::GoldPack::kTable)) return 0;
    return gold_packs::LackShopAmount(LackShopPerMinute(tables, record), offer,
                                      tables.Read(tables::GoldPack::Gold, offer));
}

namespace {

constexpr int64_t kVideoTicket = GoodsKey(ItemRow::eMovieTicket);
/// What the tickets of ConsumeVideoTickets are spent on; only the gold shortage shop's is booked here.
constexpr uint32_t kLackShopTickets = 2;
constexpr uint32_t kTimeRewardTickets = 3;
enum LackWay : uint32_t { eForGems, eForAdvert };

/// The shop's free gold, which the client offers as many times a day as its remote value says, at most this.
void CountFreeClaim(Ledger& ledger) {
    constexpr std::string_view kCounter = "day.lackShopFreeGold";
    const int64_t used = ledger.Counter(kCounter);
    if (used >= kLackShopFreeClaims) throw Refusal(ServerError::eLimitReached, "no free gold is left today");
    ledger.SetCounter(kCounter, used + 1);
}

/// The free row gives the first offer's gold, and no other amount.
void GrantFreeGold(Call& call, uint32_t asked) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int gold = LackShopGold(call.tables, record, 0);
    if (static_cast<int64_t>(asked) != gold) {
        throw Refusal(ServerError::eBadRequest, fmt::format("the free gold is {}, not {}", gold, asked));
    }
    CountFreeClaim(call.ledger);
    call.ledger.Grant(Holding::eGold, 0, gold);
}

PlaneTcp::RespBuyLackGold BuyLackGold(Call& call, const PlaneTcp::ReqBuyLackGold& request) {
    Ledger& ledger = call.ledger;
    switch (request.way()) {
        case eForGems: {
            // The price follows from the amount alone, by the same rule as the client's, counted without a cast that
            // could turn a large amount into a price of nothing.
            const int64_t gold = request.goldcount();
            if (gold < 1 || gold > gold_packs::kMostLackGold)
                throw Refusal(ServerError::eBadRequest, fmt::format("no trade of {} gold", gold));
            ledger.Spend(Holding::eDiamond, 0, gold_packs::LackGoldPrice(gold));
            ledger.Grant(Holding::eGold, 0, gold);
            break;
        }
        case eForAdvert:
            GrantFreeGold(call, request.goldcount());
            ledger.TaskEvent(TaskKind::eAdvert);
            break;
        default:
            throw Refusal(ServerError::eBadRequest, "unknown way to pay for gold");
    }
    PlaneTcp::RespBuyLackGold reply;
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// Tickets are spent by the count asked; those of the gold shortage shop buy its first offer's gold, which the
/// client then grants itself.
PlaneTcp::RespConsumeVideoTickets ConsumeVideoTickets(Call& call, const PlaneTcp::ReqConsumeVideoTickets& request) {
    if (request.count() < 1) throw Refusal(ServerError::eBadRequest, "no tickets to spend");
    call.ledger.Spend(Holding::eGoods, kVideoTicket, request.count());
    if (request.type() == kLackShopTickets) {
        const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
        CountFreeClaim(call.ledger);
        call.ledger.Grant(Holding::eGold, 0, LackShopGold(call.tables, record, 0));
    }
    if (request.type() == kTimeRewardTickets) AllowDoubledByTicket(call.ledger);
    PlaneTcp::RespConsumeVideoTickets reply;
    reply.set_ticketcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, kVideoTicket)));
    return reply;
}

const Registration kBuyLackGold(PlaneTcp::BuyLackGold, &BuyLackGold);
const Registration kConsumeVideoTickets(PlaneTcp::ConsumeVideoTickets, &ConsumeVideoTickets);

}  // namespace
}  // namespace backend

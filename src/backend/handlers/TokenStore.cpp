// The token store: what the calendar's offers sell for tokens and other goods, by the player's furthest stage. The
// list (123) comes with the player's exchanges left in each offer's run; an exchange (124) is refused unless the offer
// runs now for the player's stage, has that many exchanges left and the ledger holds the whole cost, and then takes
// the cost and grants the reward in one transaction. The counts are kept per run, so a renewed offer starts afresh.

#include <algorithm>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"

namespace backend {
namespace {

/// The most exchanges that one request may ask for, whatever an offer allows.
constexpr uint32_t kMostCount = 1000;

std::string MadeCounter(const EventRun& run) {
    return "tokenStore.made." + std::to_string(run.Id());
}

/// The offer's exchanges left for this player in this run.
void PutLeft(Call& call, const EventRun& run, google::protobuf::Message& record) {
    auto& offer = static_cast<VantorExchange&>(record);
    const int64_t made = call.ledger.Counter(MadeCounter(run));
    offer.set_leftectimes(static_cast<uint32_t>(std::max<int64_t>(0, int64_t{offer.totalectimes()} - made)));
}

/// Changes with every exchange, so that the timed refresh sends the list again.
int64_t MadeVersion(Call& call) {
    int64_t made = 0;
    for (const EventRun& run : call.Events().Running(events::kTokenStore, call.Moment()))
        made += call.ledger.Counter(MadeCounter(run));
    return made;
}

/// Each part of a reward set times `count`, or nothing when a part would not fit its field.
std::optional<RewardItems> Times(const RewardItems& items, uint32_t count) {
    const auto fits = [count](uint64_t value) { return value * count <= UINT32_MAX; };
    if (!fits(items.gold()) || !fits(items.diamond())) return std::nullopt;
    RewardItems all = items;
    all.set_gold(items.gold() * count);
    all.set_diamond(items.diamond() * count);
    for (GoodsItem& goods : *all.mutable_goods()) {
        if (!fits(goods.count())) return std::nullopt;
        goods.set_count(goods.count() * count);
    }
    for (EquipmentItem& piece : *all.mutable_equipments()) {
        if (!fits(piece.count())) return std::nullopt;
        piece.set_count(piece.count() * count);
    }
    for (CrystalNucleusItem& crystal : *all.mutable_cns()) {
        if (!fits(crystal.count())) return std::nullopt;
        crystal.set_count(crystal.count() * count);
    }
    return all;
}

PlaneTcp::RespGetVantorExchangeList GetVantorExchangeList(Call& call, const PlaneTcp::ReqGetVantorExchangeList&) {
    PlaneTcp::RespGetVantorExchangeList reply;
    for (const EventRun& run : RunningFor(call, events::kTokenStore)) {
        if (run.record) *reply.add_datalist() = run.Record<VantorExchange>();
    }
    return reply;
}

PlaneTcp::RespVantorExchangeItem VantorExchangeItem(Call& call, const PlaneTcp::ReqVantorExchangeItem& request) {
    if (request.count() == 0 || request.count() > kMostCount) throw Refusal(ServerError::eBadRequest, "no such count");
    const uint32_t stage = Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter();
    for (const EventRun& run : RunningFor(call, events::kTokenStore)) {
        if (!run.record) continue;
        const auto& offer = run.Record<VantorExchange>();
        if (offer.id() != request.id()) continue;
        if (stage < offer.chaptermin() || stage > offer.chaptermax())
            throw Refusal(ServerError::eNotUnlocked, "the offer is not for this stage");
        if (request.count() > offer.leftectimes())
            throw Refusal(ServerError::eAlreadyClaimed, "no exchanges left for that count");
        const std::optional<RewardItems> cost = Times(offer.goods(), request.count());
        const std::optional<RewardItems> reward = Times(offer.reward(), request.count());
        if (!cost || !reward) throw Refusal(ServerError::eBadRequest, "the count is too large");
        // The ledger refuses the whole exchange when any part of the cost is short.
        call.ledger.Spend(*cost);
        call.ledger.Grant(*reward);
        call.ledger.SetCounter(MadeCounter(run), call.ledger.Counter(MadeCounter(run)) + request.count());
        PlaneTcp::RespVantorExchangeItem reply;
        *reply.mutable_reward() = *reward;
        *reply.mutable_reduce() = *cost;
        reply.set_diamondcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
        reply.set_goldcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
        return reply;
    }
    throw Refusal(ServerError::eNoSuchThing, "no such offer runs");
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer; two equal
/// exchanges are two requests.
std::string ExchangeIdentity(const google::protobuf::Message& request) {
    const auto& envelope = static_cast<const PlaneTcp::ReqVantorExchangeItem&>(request).reqbase();
    return envelope.token() + "/" + Handlers::ContentIdentity(request);
}

const EventPartRegistration kTokenStorePart({.kind = events::kTokenStore,
                                             .personalise = &PutLeft,
                                             .version = &MadeVersion});
const Registration kGetVantorExchangeList(PlaneTcp::GetVantorExchangeList, &GetVantorExchangeList);
const Registration kVantorExchangeItem(PlaneTcp::VantorExchangeItem, &VantorExchangeItem,
                                       {.once = true, .identity = &ExchangeIdentity});

}  // namespace
}  // namespace backend

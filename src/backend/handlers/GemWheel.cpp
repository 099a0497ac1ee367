// The gem wheel (35, 36): each run of the event allows as many spins as its price table has rows, each for the price
// that the server named last, and the server lands the wheel on a segment by its weight and pays the segment's gems.

#include "backend/handlers/GemWheel.h"

#include <fmt/format.h>

#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "tables/GemWheel.h"
#include "tables/GemWheelPrice.h"

namespace backend {
namespace {

/// What a run has: its spins taken, and the price of the next one as the server last named it.
struct WheelRun {
    std::string spins;
    std::string price;
};

std::optional<WheelRun> CurrentRun(Call& call) {
    const std::vector<EventRun> runs = RunningFor(call, events::kGemWheel);
    if (runs.empty()) return std::nullopt;
    const uint64_t id = runs.front().Id();
    return WheelRun{fmt::format("gemWheel.{}.spins", id), fmt::format("gemWheel.{}.price", id)};
}

int SpinsPerRun(const Call& call) {
    return call.tables.RowCount(tables::GemWheelPrice::kTable);
}

/// The table's price of the spin after `taken`, or 0 once none is left.
int PriceAfter(const Call& call, int64_t taken) {
    if (taken < 0 || taken >= SpinsPerRun(call)) return 0;
    return call.tables.Read(tables::GemWheelPrice::Price, static_cast<int>(taken));
}

int LandOn(const Call& call, engine::RandomSource& random) {
    const int segments = call.tables.RowCount(tables::GemWheel::kTable);
    int total = 0;
    for (int segment = 0; segment < segments; ++segment)
        total += std::max(call.tables.Read(tables::GemWheel::Weight, segment), 0);
    if (total <= 0) throw Refusal(ServerError::eServerFault, "the gem wheel has no weights");
    int roll = random.Range(0, total);
    for (int segment = 0; segment < segments; ++segment) {
        roll -= std::max(call.tables.Read(tables::GemWheel::Weight, segment), 0);
        if (roll < 0) return segment;
    }
    return segments - 1;
}

/// Names the price of the next spin, which the next spin then costs.
PlaneTcp::RespInitGemWheel InitGemWheel(Call& call, const PlaneTcp::ReqInitGemWheel&) {
    PlaneTcp::RespInitGemWheel reply;
    const std::optional<WheelRun> run = CurrentRun(call);
    // No run, or no spin left: a price of nothing, which the client reads as nothing to open.
    if (!run) return reply;
    const int price = PriceAfter(call, call.ledger.Counter(run->spins));
    call.ledger.SetCounter(run->price, price);
    reply.set_consumegem(static_cast<uint32_t>(price));
    return reply;
}

PlaneTcp::RespTurnGemWheel TurnGemWheel(Call& call, const PlaneTcp::ReqTurnGemWheel&) {
    const std::optional<WheelRun> run = CurrentRun(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no gem wheel runs now");
    const int64_t taken = call.ledger.Counter(run->spins);
    if (taken >= SpinsPerRun(call)) throw Refusal(ServerError::eLimitReached, "no spin is left");
    // The price named last, which the client showed; the table's when none was named in this run.
    const int64_t named = call.ledger.Counter(run->price);
    const int64_t price = named > 0 ? named : PriceAfter(call, taken);
    call.ledger.Spend(Holding::eDiamond, 0, price);

    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^ (static_cast<uint64_t>(taken) << 40) ^
                                          std::hash<std::string>{}(call.account.uuid)));
    const int segment = LandOn(call, random);
    const int gems = std::max(call.tables.Read(tables::GemWheel::Gems, segment), 0);
    call.ledger.Grant(Holding::eDiamond, 0, gems);
    call.ledger.SetCounter(run->spins, taken + 1);
    const int next = PriceAfter(call, taken + 1);
    call.ledger.SetCounter(run->price, next);

    PlaneTcp::RespTurnGemWheel reply;
    reply.set_consumegem(static_cast<uint32_t>(next));
    reply.set_rateindex(static_cast<uint32_t>(segment));
    reply.set_getgemcount(static_cast<uint32_t>(gems));
    reply.set_gemwheeltimes(static_cast<uint32_t>(SpinsPerRun(call) - (taken + 1)));
    return reply;
}

void PutSpinsAtRefresh(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    reply.mutable_gemwheeldata()->set_remainbuynumber(GemWheelSpinsLeft(call));
}

int64_t SpinsVersion(Call& call) {
    const std::optional<WheelRun> run = CurrentRun(call);
    return run ? call.ledger.Counter(run->spins) : 0;
}

const EventPartRegistration kSpinsPart({.kind = events::kGemWheel,
                                        .refresh = &PutSpinsAtRefresh,
                                        .version = &SpinsVersion});
const Registration kInitGemWheel(PlaneTcp::InitGemWheel, &InitGemWheel);
/// The spin's request carries nothing but its envelope, so its token tells a spin sent again after a lost reply from
/// the next spin: the same token gets the same answer and turns nothing.
std::string SpinIdentity(const google::protobuf::Message& message) {
    return static_cast<const PlaneTcp::ReqTurnGemWheel&>(message).reqbase().token();
}

const Registration kTurnGemWheel(PlaneTcp::TurnGemWheel, &TurnGemWheel, {.once = true, .identity = &SpinIdentity});

}  // namespace

uint32_t GemWheelSpinsLeft(Call& call) {
    const std::optional<WheelRun> run = CurrentRun(call);
    if (!run) return 0;
    const int64_t left = SpinsPerRun(call) - call.ledger.Counter(run->spins);
    return static_cast<uint32_t>(std::max<int64_t>(left, 0));
}

}  // namespace backend

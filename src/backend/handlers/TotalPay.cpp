// The spending tiers (49 for the event that all players see, 138 for a new player's own first days): each run counts
// in cents what the player paid while it ran, and a tier is claimed once, when that total reaches the tier's
// threshold in its table. The login and the timed refresh carry the player's total and claimed tiers in the record.

#include "backend/handlers/TotalPay.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "tables/NewUserTotalPayTier.h"
#include "tables/TotalPayTier.h"

namespace backend {
namespace {

/// Tiers past 32 would not fit the claimed mask; no table has so many.
constexpr int kMostTiers = 32;

std::string CentsCounter(std::string_view kind, uint64_t runId) {
    return fmt::format("totalPay.{}.{}.cents", kind, runId);
}

std::string ClaimedCounter(std::string_view kind, uint64_t runId) {
    return fmt::format("totalPay.{}.{}.claimed", kind, runId);
}

/// The new player's tiers read their own table while the run is no longer than three days, as the window does.
Column<float> ThresholdColumn(std::string_view kind, const EventRun& run) {
    constexpr int64_t kShortestOwnMillis = int64_t{259'201} * 1000;
    if (kind == events::kNewPlayerTotalPay && run.endMillis - run.startMillis < kShortestOwnMillis)
        return tables::NewUserTotalPayTier::Usd;
    return tables::TotalPayTier::Usd;
}

/// A tier's threshold in cents; none where the table has no row for it.
std::optional<int64_t> ThresholdCents(const Call& call, std::string_view kind, const EventRun& run, int tier) {
    const Column<float> column = ThresholdColumn(kind, run);
    if (tier < 0 || tier >= call.tables.RowCount(column.table)) return std::nullopt;
    return std::llround(static_cast<double>(call.tables.Read(column, tier)) * 100.0);
}

std::string Dollars(int64_t cents) {
    return fmt::format("{}.{:02}", cents / 100, cents % 100);
}

void PutProgress(Call& call, std::string_view kind, const EventRun& run, google::protobuf::Message& record) {
    auto& pay = static_cast<TotalPay&>(record);
    const int64_t cents = call.ledger.Counter(CentsCounter(kind, run.Id()));
    const auto claimed = static_cast<uint32_t>(call.ledger.Counter(ClaimedCounter(kind, run.Id())));
    pay.set_totalpayid(static_cast<uint64_t>(run.startMillis));
    pay.set_totalpayjudge(Dollars(cents));
    pay.set_totalpayvalue(Dollars(cents));
    pay.clear_gettedrewardindexs();
    for (int tier = 0; tier < kMostTiers; ++tier) {
        if (claimed >> tier & 1u) pay.add_gettedrewardindexs(static_cast<uint32_t>(tier));
    }
}

void PutNormalProgress(Call& call, const EventRun& run, google::protobuf::Message& record) {
    PutProgress(call, events::kTotalPay, run, record);
}

void PutNewPlayerProgress(Call& call, const EventRun& run, google::protobuf::Message& record) {
    PutProgress(call, events::kNewPlayerTotalPay, run, record);
}

int64_t ProgressVersion(Call& call) {
    int64_t version = 0;
    for (const std::string_view kind : {events::kTotalPay, events::kNewPlayerTotalPay}) {
        for (const EventRun& run : call.Events().Running(kind, call.Moment())) {
            version += call.ledger.Counter(CentsCounter(kind, run.Id())) * 64 +
                       call.ledger.Counter(ClaimedCounter(kind, run.Id()));
        }
    }
    return version;
}

/// Claims one tier of the kind's running event: refused when none runs, the tier has no reward, is not reached by
/// the total, or was claimed.
RewardItems ClaimTier(Call& call, std::string_view kind, uint32_t index) {
    const std::vector<EventRun> runs = call.Events().Running(kind, call.Moment());
    const EventRun* running = nullptr;
    for (const EventRun& run : runs) {
        if (run.record && run.startMillis <= call.nowMillis && call.nowMillis < run.endMillis) {
            running = &run;
            break;
        }
    }
    if (!running) throw Refusal(ServerError::eNotUnlocked, "no spending event runs now");
    const auto& pay = running->Record<TotalPay>();
    if (index >= static_cast<uint32_t>(std::min(pay.totalpayrewards_size(), kMostTiers)))
        throw Refusal(ServerError::eNoSuchThing, "no such tier");
    const int tier = static_cast<int>(index);
    const std::optional<int64_t> threshold = ThresholdCents(call, kind, *running, tier);
    if (!threshold) throw Refusal(ServerError::eNoSuchThing, "the tier has no threshold");
    const std::string claimedName = ClaimedCounter(kind, running->Id());
    const auto claimed = static_cast<uint32_t>(call.ledger.Counter(claimedName));
    const uint32_t bit = 1u << index;
    if (claimed & bit) throw Refusal(ServerError::eAlreadyClaimed, "the tier was claimed");
    if (call.ledger.Counter(CentsCounter(kind, running->Id())) < *threshold)
        throw Refusal(ServerError::eNotUnlocked, "the tier is not reached");
    const RewardItems& reward = pay.totalpayrewards(tier);
    call.ledger.Grant(reward);
    call.ledger.SetCounter(claimedName, claimed | bit);
    return reward;
}

PlaneTcp::RespGetTotalPayReward GetTotalPayReward(Call& call, const PlaneTcp::ReqGetTotalPayReward& request) {
    PlaneTcp::RespGetTotalPayReward reply;
    *reply.mutable_reward() = ClaimTier(call, events::kTotalPay, request.index());
    return reply;
}

PlaneTcp::RespGetNewUserTotalPayReward GetNewUserTotalPayReward(Call& call,
                                                                const PlaneTcp::ReqGetNewUserTotalPayReward& request) {
    PlaneTcp::RespGetNewUserTotalPayReward reply;
    *reply.mutable_reward() = ClaimTier(call, events::kNewPlayerTotalPay, request.index());
    return reply;
}

const EventPartRegistration kNormalPart({.kind = events::kTotalPay,
                                         .personalise = &PutNormalProgress,
                                         .version = &ProgressVersion});
const EventPartRegistration kNewPlayerPart({.kind = events::kNewPlayerTotalPay, .personalise = &PutNewPlayerProgress});
const Registration kTotalPayReward(PlaneTcp::GetTotalPayReward, &GetTotalPayReward);
const Registration kNewUserTotalPayReward(PlaneTcp::GetNewUserTotalPayReward, &GetNewUserTotalPayReward);

}  // namespace

void CountTotalPay(Call& call, int64_t cents) {
    if (cents <= 0) return;
    for (const std::string_view kind : {events::kTotalPay, events::kNewPlayerTotalPay}) {
        for (const EventRun& run : call.Events().Running(kind, call.Moment())) {
            if (call.nowMillis < run.startMillis || call.nowMillis >= run.endMillis) continue;
            const std::string name = CentsCounter(kind, run.Id());
            call.ledger.SetCounter(name, call.ledger.Counter(name) + cents);
        }
    }
}

}  // namespace backend

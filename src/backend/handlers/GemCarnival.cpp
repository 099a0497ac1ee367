// The gem carnival (115): the gems that a player spends while a run lasts count toward the tiers of its table, and
// each tier reached is claimed once. The login and the timed refresh carry the count and the claimed tiers in the
// run's record.

#include <fmt/format.h>

#include <algorithm>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "tables/GemCarnival.h"

namespace backend {
namespace {

// Days are counted from the epoch by integer division, so day 1 runs from 86'400'000 up to but not
// including 172'800'000.
constexpr int64_t kDayMillis = 86'400'000;
// Each claimed tier is one bit of a uint32_t mask, so 32 is the ceiling: a higher index would
// shift past the mask's width.
constexpr int kMostTiers = 32;
/// A reward's fourth value: the players it is for, by the furthest stage.
constexpr int kBandValue = 3;
// The boundary stage belongs to the later band: stage 14 gives band 1, stage 15 gives band 2.
constexpr int kLaterBandStage = 15;

// The run's id is part of the name, so a new run starts with no tier claimed and nothing has to be
// reset.
std::string ClaimedCounter(uint64_t runId) {
    return fmt::format("gemCarnival.{}.claimed", runId);
}

/// The gems spent on the days that the run covers.
int64_t SpentIn(const Ledger& ledger, const EventRun& run) {
    int64_t spent = 0;
    // Whole days are summed and the end is exclusive. A run from day 1.5 to the start of day 3
    // adds days 1 and 2, and day 1 counts in full.
    for (int64_t day = run.startMillis / kDayMillis; day * kDayMillis < run.endMillis; ++day)
        spent += ledger.Counter(GemsSpentCounter(day));
    return spent;
}

int Stage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

/// The tiers that the player's band has, in table order: each the gems it needs and its rewards.
std::vector<std::pair<int, std::vector<DataLinkList>>> Tiers(const Call& call, int stage) {
    const int band = stage < kLaterBandStage ? 1 : 2;
    std::vector<std::pair<int, std::vector<DataLinkList>>> tiers;
    for (int row = 0; row < call.tables.RowCount(tables::GemCarnival::kTable); ++row) {
        std::vector<DataLinkList> rewards;
        for (const DataLinkList& link : call.tables.Links(tables::GemCarnival::kTable, row)) {
            // The size check comes first, so a link too short to name a band is skipped and its
            // fourth value is not read.
            if (static_cast<int>(link.values.size()) > kBandValue && link.Value(kBandValue) == band)
                rewards.push_back(link);
        }
        // A row with no reward for the band is left out, so a tier's index is its place in this
        // list and not its table row: if row 1 is dropped, row 2 becomes tier 1.
        if (!rewards.empty()) tiers.emplace_back(call.tables.Read(tables::GemCarnival::Gems, row), std::move(rewards));
    }
    return tiers;
}

// The result points into the caller's vector, which must outlive it and stay unchanged; null means
// that no run covers the present moment.
const EventRun* RunningNow(const Call& call, const std::vector<EventRun>& runs) {
    for (const EventRun& run : runs)
        if (run.startMillis <= call.nowMillis && call.nowMillis < run.endMillis) return &run;
    return nullptr;
}

void PutProgress(Call& call, const EventRun& run, google::protobuf::Message& record) {
    // The cast is unchecked, so this function may be registered only for an event kind whose
    // record is a GemCarnival.
    auto& carnival = static_cast<GemCarnival&>(record);
    carnival.set_comsumedgem(static_cast<uint32_t>(std::min<int64_t>(SpentIn(call.ledger, run), UINT32_MAX)));
    carnival.set_gotbit(static_cast<uint32_t>(call.ledger.Counter(ClaimedCounter(run.Id()))));
}

int64_t ProgressVersion(Call& call) {
    const std::vector<EventRun> runs = call.Events().Running(events::kGemCarnival, call.Moment());
    const EventRun* run = RunningNow(call, runs);
    // Built from the same two ledger values that PutProgress writes into the record.
    return run ? SpentIn(call.ledger, *run) * 64 + call.ledger.Counter(ClaimedCounter(run->Id())) : 0;
}

PlaneTcp::RespGemCarnivalExchange GemCarnivalExchange(Call& call, const PlaneTcp::ReqGemCarnivalExchange& request) {
    const std::vector<EventRun> runs = call.Events().Running(events::kGemCarnival, call.Moment());
    const EventRun* run = RunningNow(call, runs);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no gem carnival runs now");
    const int stage = Stage(call);
    const auto tiers = Tiers(call, stage);
    // Compared while still unsigned, so a huge index cannot turn negative. The check guards both
    // the list access and the shift below; with no tiers at all, every index is refused.
    if (request.exchangeindex() >= static_cast<uint32_t>(std::min<size_t>(tiers.size(), kMostTiers)))
        throw Refusal(ServerError::eNoSuchThing, "no such tier");
    const int index = static_cast<int>(request.exchangeindex());
    const std::string claimedName = ClaimedCounter(run->Id());
    const auto claimed = static_cast<uint32_t>(call.ledger.Counter(claimedName));
    // With tiers 0 and 2 claimed the mask is 5; claiming tier 1 gives bit 2 and stores 7.
    const uint32_t bit = 1u << index;
    if (claimed & bit) throw Refusal(ServerError::eAlreadyClaimed, "the tier was claimed");
    const int64_t spent = SpentIn(call.ledger, *run);
    // The threshold is compared with the run's total and nothing is deducted, so one total can
    // open several tiers, in any order.
    if (spent < tiers[static_cast<size_t>(index)].first) throw Refusal(ServerError::eNotUnlocked, "not enough spent");
    PaymentItems paid;
    // The index is mixed in so that two tiers claimed in the same millisecond get different seed
    // inputs.
    const uint64_t seed = call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                    std::hash<std::string>{}(call.account.uuid) ^ (static_cast<uint64_t>(index) << 40));
    GrantLinks(call.ledger, call.tables, tiers[static_cast<size_t>(index)].second, seed, stage, paid);
    call.ledger.SetCounter(claimedName, claimed | bit);
    PlaneTcp::RespGemCarnivalExchange reply;
    RewardItems& reward = *reply.mutable_reward();
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
    // Clamped as in PutProgress, so that a total beyond 32 bits shows as the maximum and does not
    // wrap to a small number.
    reply.set_consumedgem(static_cast<uint32_t>(std::min<int64_t>(spent, UINT32_MAX)));
    reply.set_gotbit(claimed | bit);
    return reply;
}

const EventPartRegistration kCarnivalPart({.kind = events::kGemCarnival,
                                           .personalise = &PutProgress,
                                           .version = &ProgressVersion});
const Registration kExchange(PlaneTcp::GemCarnivalExchange, &GemCarnivalExchange);

}  // namespace
}  // namespace backend

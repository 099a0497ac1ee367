// The forging event (212 to 214). Once in a run the player picks a drawing, a group of pieces, pays its price and
// chooses the piece to forge (212). Three tasks fill the forging's bar: days logged in, stamina spent and gems spent
// in the run, which the server counts itself; each tier of a task that is reached is claimed for its percent of the
// bar (214). The bar's chests at 25, 50 and 75 percent pay the run's goods, and 100 percent the piece (213).

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Forging.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/ForgingKind.h"
#include "tables/Item.h"

namespace backend {
namespace {

// Index i stands at (i + 1) * 25 percent, so the four milestones are 25, 50, 75 and 100 and the
// last one meets kFullBar. ForgingTwoProgress grants the piece only where a milestone equals
// kFullBar, so change the count and the step together: four steps of 20 would end at 80 and the
// piece could not be claimed.
constexpr int kMilestones = 4;
constexpr int kMilestoneStep = 25;
constexpr int kFullBar = 100;
// TaskCount, TiersOf and DataOf treat every index above 1 as the gems task, so a fourth task needs
// a branch of its own in each of them.
constexpr int kTasks = 3;
/// How the device names a target: its table times this, plus its row.
constexpr int kTargetTableFactor = 65536;
// A forged piece's item id is table * 1,000,000 + row * 1000 + level, so table 7, row 12 at level
// 1 is 7,012,001. A row of 1000 or more would run into the table's digits.
constexpr uint32_t kEquipmentTableFactor = 1'000'000;
constexpr uint32_t kEquipmentRowFactor = 1000;
constexpr int64_t kDayMillis = 86'400'000;

/// The player's counters of one run.
struct RunCounters {
    // These are names of ledger counters, not their values. The group counter holds the drawing's
    // row plus 1, so that 0 means none chosen; item holds the target as the device names it;
    // forged, milestones and each of the tiers are bit masks.
    std::string group, item, forged, progress, milestones, seen, staminaBase, diamondBase, loginDays, loginDay;
    std::string tiers[kTasks];
};

RunCounters CountersOf(const EventRun& run) {
    // The run's id is part of every name, such as "forging.12.tiers.0" for a run with id 12, so a
    // new run starts on counters of its own and nothing has to be reset.
    const std::string prefix = fmt::format("forging.{}.", run.Id());
    RunCounters names{.group = prefix + "group",
                      .item = prefix + "item",
                      .forged = prefix + "forged",
                      .progress = prefix + "progress",
                      .milestones = prefix + "milestones",
                      .seen = prefix + "seen",
                      .staminaBase = prefix + "staminaBase",
                      .diamondBase = prefix + "diamondBase",
                      .loginDays = prefix + "loginDays",
                      .loginDay = prefix + "loginDay"};
    for (int task = 0; task < kTasks; ++task) names.tiers[task] = prefix + fmt::format("tiers.{}", task);
    return names;
}

std::optional<EventRun> RunNow(Call& call) {
    for (EventRun& run : RunningFor(call, events::kForging)) {
        // The clock is checked here whatever RunningFor returned: the start belongs to the run,
        // the end does not. A run without a record is passed over, because ConfigOf reads its
        // settings from that record.
        if (call.nowMillis >= run.startMillis && call.nowMillis < run.endMillis && run.record) return run;
    }
    return std::nullopt;
}

const ForgingTwoConfigData& ConfigOf(const EventRun& run) {
    return run.Record<ForgingTwoConfigData>();
}

/// The spending of the run counts from the player's first contact with it; each day on which the player is in the
/// game, at a login, a timed refresh or a request of the event, counts once.
void Touch(Call& call, const EventRun& run) {
    const RunCounters names = CountersOf(run);
    Ledger& ledger = call.ledger;
    // The seen flag tells a base that was never taken from one that was taken at 0. The ledger's
    // totals go on across runs, so a player first seen at 500 stamina spent who now stands at 620
    // has spent 120 in this run.
    if (ledger.Counter(names.seen) == 0) {
        ledger.SetCounter(names.seen, 1);
        ledger.SetCounter(names.staminaBase, ledger.Counter(Ledger::kStaminaSpent));
        ledger.SetCounter(names.diamondBase, ledger.Counter(Ledger::kDiamondsSpent));
    }
    // Days are counted from the epoch and change at midnight UTC. The 1 added keeps the number
    // apart from the 0 of a counter not yet set. More calls on the same day find the same number
    // and add nothing.
    const int64_t today = call.nowMillis / kDayMillis + 1;
    if (ledger.Counter(names.loginDay) != today) {
        ledger.SetCounter(names.loginDay, today);
        ledger.SetCounter(names.loginDays, ledger.Counter(names.loginDays) + 1);
    }
}

/// The task's count in the run: 0 days logged in, 1 stamina spent, 2 gems spent.
int64_t TaskCount(const Call& call, const EventRun& run, int task) {
    const RunCounters names = CountersOf(run);
    const Ledger& ledger = call.ledger;
    switch (task) {
        case 0:
            return ledger.Counter(names.loginDays);
        case 1:
            // Total less base, never below 0. Counting begins with Touch and not with the choice
            // of a drawing, so what was spent between the first contact and the purchase counts as
            // well.
            return std::max<int64_t>(ledger.Counter(Ledger::kStaminaSpent) - ledger.Counter(names.staminaBase), 0);
        default:
            return std::max<int64_t>(ledger.Counter(Ledger::kDiamondsSpent) - ledger.Counter(names.diamondBase), 0);
    }
}

// A tier's place in its list is also its bit in the claimed mask, so reordering the tiers of a run
// under way would move claims to other tiers.
const google::protobuf::RepeatedPtrField<ForgingTwoCost>& TiersOf(const ForgingTwoConfigData& config, int task) {
    return task == 0 ? config.logininfo() : task == 1 ? config.staminainfo() : config.diamondinfo();
}

// The indexes of the set bits, lowest first: mask 5 with count 4 gives 0 and 2. Bits from count
// upwards are ignored, so a claim beyond the end of a list is not reported.
std::vector<int> Bits(int64_t mask, int count) {
    std::vector<int> set;
    for (int bit = 0; bit < count; ++bit)
        if ((mask >> bit) & 1) set.push_back(bit);
    return set;
}

// Only reads the counters. A caller that wants today's login and the spending bases in the result
// must call Touch first.
ForgingTwoActivityData DataOf(Call& call, const EventRun& run) {
    const RunCounters names = CountersOf(run);
    const Ledger& ledger = call.ledger;
    const ForgingTwoConfigData& config = ConfigOf(run);
    ForgingTwoActivityData data;
    data.set_version(config.version());
    data.set_starttime(run.startMillis / 1000);
    data.set_endtime(run.endMillis / 1000);
    data.set_progress(static_cast<int32_t>(ledger.Counter(names.progress)));
    data.set_loginday(static_cast<int32_t>(TaskCount(call, run, 0)));
    // The field has 32 bits; a larger total is held at its maximum, where a bare cast would wrap.
    data.set_staminacost(static_cast<int32_t>(std::min<int64_t>(TaskCount(call, run, 1), INT32_MAX)));
    data.set_diamondcost(static_cast<int32_t>(std::min<int64_t>(TaskCount(call, run, 2), INT32_MAX)));
    for (const int milestone : Bits(ledger.Counter(names.milestones), kMilestones))
        data.add_progressreward((milestone + 1) * kMilestoneStep);
    // The counter is the row plus 1, so the client gets the row itself, or -1 while no drawing is
    // chosen.
    data.set_currentforginggroupindex(static_cast<int32_t>(ledger.Counter(names.group) - 1));
    data.set_forgedindex(static_cast<uint32_t>(ledger.Counter(names.forged)));
    data.set_currentforgingitem(static_cast<uint32_t>(ledger.Counter(names.item)));
    for (int task = 0; task < kTasks; ++task) {
        const std::vector<int> claimed = Bits(ledger.Counter(names.tiers[task]), TiersOf(config, task).size());
        auto* list = task == 0   ? data.mutable_loginstatusarray()
                     : task == 1 ? data.mutable_staminastatusarray()
                                 : data.mutable_diamondstatusarray();
        list->Add(claimed.begin(), claimed.end());
    }
    return data;
}

// The three request handlers begin here. Touch runs before they measure anything, so a day's first
// request can already claim the tier which that day completes.
EventRun RunOrRefuse(Call& call) {
    std::optional<EventRun> run = RunNow(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no forging runs now");
    Touch(call, *run);
    return *run;
}

// Only ForgingTwoEnter sets the group, after the price is spent, so neither a tier nor a milestone
// can be claimed before a drawing is bought.
void RequireForging(const Call& call, const EventRun& run) {
    if (call.ledger.Counter(CountersOf(run).group) == 0)
        throw Refusal(ServerError::eNotUnlocked, "no drawing is being forged");
}

PlaneTcp::RespForgingTwoEnter ForgingTwoEnter(Call& call, const PlaneTcp::ReqForgingTwoEnter& request) {
    const EventRun run = RunOrRefuse(call);
    const RunCounters names = CountersOf(run);
    const int group = request.forgingtype();
    if (group < 0 || group >= call.tables.RowCount(tables::ForgingKind::kTable))
        throw Refusal(ServerError::eNoSuchThing, "no such drawing");
    const int target = request.equipindex();
    // The play page and the activity hub ask for the forging's state by repeating the drawing under way and its
    // piece: that is a query, answered with the state and charged nothing.
    if (call.ledger.Counter(names.group) == group + 1 && call.ledger.Counter(names.item) == target) {
        PlaneTcp::RespForgingTwoEnter reply;
        reply.set_progress(static_cast<int32_t>(call.ledger.Counter(names.progress)));
        *reply.mutable_activitydata() = DataOf(call, run);
        return reply;
    }
    // This must stay below the state query above, which also arrives with a group set and would
    // otherwise be refused. What gets here asks for another drawing or another piece.
    if (call.ledger.Counter(names.group) != 0) throw Refusal(ServerError::eAlreadyClaimed, "a forging is under way");
    if ((call.ledger.Counter(names.forged) >> group) & 1)
        throw Refusal(ServerError::eAlreadyClaimed, "that drawing was forged");
    const std::vector<DataLinkList> pieces = call.tables.Links(tables::ForgingKind::kTable, group);
    // The target comes from the client as one number: table 7, row 12 is 7 * 65536 + 12 = 458,764.
    // Only a link of the chosen drawing is accepted, so ForgingTwoProgress can later split the
    // stored number without checking it again.
    const bool among = std::ranges::any_of(
        pieces, [&](const DataLinkList& link) { return link.table * kTargetTableFactor + link.row == target; });
    if (!among) throw Refusal(ServerError::eNoSuchThing, "that piece is not among the drawing's");

    const RowRef cost = call.tables.Read(tables::ForgingKind::CostItem, group);
    const int price = call.tables.Read(tables::ForgingKind::CostCount, group);
    // Checked before anything is spent: a negative price would turn into a huge count in the
    // unsigned cast below.
    if (cost.table != tables::Item::kNumber || price < 0) throw Refusal(ServerError::eServerFault, "a drawing's price");
    const bool gems = cost.row == static_cast<int>(ItemRow::eDiamond);
    RewardItems paid;
    GoodsItem& goods = *paid.add_goods();
    goods.set_itemid(static_cast<uint32_t>(tables::Item::kNumber * 10000 + cost.row));
    goods.set_count(static_cast<uint32_t>(price));
    // The counters are written after the payment, so if Spend throws, no drawing is recorded as
    // chosen.
    call.ledger.Spend(paid);
    call.ledger.SetCounter(names.group, group + 1);
    call.ledger.SetCounter(names.item, target);
    call.ledger.SetCounter(names.forged, call.ledger.Counter(names.forged) | (int64_t{1} << group));

    PlaneTcp::RespForgingTwoEnter reply;
    reply.set_progress(static_cast<int32_t>(call.ledger.Counter(names.progress)));
    reply.set_diamondcount(gems ? static_cast<uint32_t>(price) : 0);
    *reply.mutable_activitydata() = DataOf(call, run);
    return reply;
}

PlaneTcp::RespForgingTwoUpdate ForgingTwoUpdate(Call& call, const PlaneTcp::ReqForgingTwoUpdate& request) {
    const EventRun run = RunOrRefuse(call);
    RequireForging(call, run);
    const RunCounters names = CountersOf(run);
    const int task = request.updatecost();
    if (task < 0 || task >= kTasks) throw Refusal(ServerError::eBadRequest, "no such task");
    const auto& tiers = TiersOf(ConfigOf(run), task);
    const int tier = request.targetstage();
    if (tier < 0 || tier >= tiers.size()) throw Refusal(ServerError::eNoSuchThing, "no such tier");
    const int64_t claimed = call.ledger.Counter(names.tiers[task]);
    if ((claimed >> tier) & 1) throw Refusal(ServerError::eAlreadyClaimed, "that tier was claimed");
    const int64_t count = TaskCount(call, run, task);
    // The count is compared and not used up. At a count of 100, tiers that cost 50 and 100 can
    // both be claimed, in either order.
    if (count < tiers[tier].cost()) throw Refusal(ServerError::eNotUnlocked, "the tier is not reached");
    // The bar never falls and stops at 100: 90 plus a tier of 20 gives 100, and a negative reward
    // adds nothing. A milestone once reached therefore stays reached.
    const int64_t progress =
        std::clamp<int64_t>(call.ledger.Counter(names.progress) + std::max(tiers[tier].reward(), 0), 0, kFullBar);
    call.ledger.SetCounter(names.progress, progress);
    call.ledger.SetCounter(names.tiers[task], claimed | (int64_t{1} << tier));

    PlaneTcp::RespForgingTwoUpdate reply;
    reply.set_progress(static_cast<int32_t>(progress));
    reply.set_updatecost(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
    reply.set_updatereward(tiers[tier].reward());
    // The mask was read before this claim, so the new bit is added again for the reply.
    for (const int bit : Bits(claimed | (int64_t{1} << tier), tiers.size())) reply.add_statusarray(bit);
    return reply;
}

PlaneTcp::RespForgingTwoProgress ForgingTwoProgress(Call& call, const PlaneTcp::ReqForgingTwoProgress& request) {
    const EventRun run = RunOrRefuse(call);
    RequireForging(call, run);
    const RunCounters names = CountersOf(run);
    const int index = request.rewardindex();
    if (index < 0 || index >= kMilestones) throw Refusal(ServerError::eBadRequest, "no such milestone");
    const int milestone = (index + 1) * kMilestoneStep;
    const int64_t progress = call.ledger.Counter(names.progress);
    // Progress is not spent by a claim, so milestones may be taken in any order once the bar has
    // passed them.
    if (progress < milestone) throw Refusal(ServerError::eNotUnlocked, "the milestone is not reached");
    const int64_t claimed = call.ledger.Counter(names.milestones);
    if ((claimed >> index) & 1) throw Refusal(ServerError::eAlreadyClaimed, "that milestone was claimed");
    call.ledger.SetCounter(names.milestones, claimed | (int64_t{1} << index));

    PlaneTcp::RespForgingTwoProgress reply;
    if (milestone == kFullBar) {
        // The piece chosen at the start, at level 1.
        const int64_t target = call.ledger.Counter(names.item);
        // Undoes the device's form of the target: 458,764 gives table 7 and row 12, and so item id
        // 7,012,001.
        const auto table = static_cast<uint32_t>(target / kTargetTableFactor);
        const auto row = static_cast<uint32_t>(target % kTargetTableFactor);
        const uint32_t itemId = table * kEquipmentTableFactor + row * kEquipmentRowFactor + 1;
        call.ledger.Grant(Holding::eEquipment, EquipmentId(itemId, 0), 1);
        EquipmentItem& piece = *reply.mutable_item();
        piece.set_itemid(itemId);
        piece.set_count(1);
    } else {
        // The first reward set for this percentage pays, and the break leaves out any later one
        // for the same percentage.
        for (const ForgingTwoReward& reward : ConfigOf(run).rewardarray()) {
            if (reward.progress() != milestone) continue;
            const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
            PaymentItems paid;
            GrantLinks(call.ledger, call.tables,
                       {DataLinkList{.table = reward.itemtype(),
                                     .row = reward.itemdataid(),
                                     .values = {static_cast<int>(reward.itemcount())}}},
                       call.Seed(static_cast<uint64_t>(call.nowMillis) ^ static_cast<uint64_t>(index)),
                       static_cast<int>(record.stage().chapter()), paid);
            // The reply is filled from what GrantLinks put into paid, not from the configured
            // link, so it names the goods actually granted.
            RewardItems& increase = *reply.mutable_increase();
            increase.set_gold(paid.gold());
            increase.set_diamond(paid.diamond());
            *increase.mutable_goods() = paid.goods();
            *increase.mutable_equipments() = paid.equipments();
            break;
        }
    }
    reply.set_progress(static_cast<int32_t>(progress));
    *reply.mutable_activitydata() = DataOf(call, run);
    return reply;
}

// Touch comes before DataOf, so a login on a new day is already counted in the data it brings.
// Without a run the field stays unset.
void PutAtLogin(Call& call, PlaneTcp::Syncdata& syncdata) {
    const std::optional<EventRun> run = RunNow(call);
    if (!run) return;
    Touch(call, *run);
    *syncdata.mutable_forgingtwodata() = DataOf(call, *run);
}

void PutAtRefresh(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    const std::optional<EventRun> run = RunNow(call);
    if (!run) return;
    Touch(call, *run);
    *reply.mutable_forgingtwodata() = DataOf(call, *run);
}

// A hash of the whole state, so a claim, a new day or more spending gives a new number, barring a
// rare collision. The mask keeps it within 31 bits and not negative, and 0 stands for no run.
// Touch is left out, so asking for the version changes no counter.
int64_t ForgingVersion(Call& call) {
    const std::optional<EventRun> run = RunNow(call);
    if (!run) return 0;
    const ForgingTwoActivityData data = DataOf(call, *run);
    return static_cast<int64_t>(std::hash<std::string>{}(data.SerializeAsString()) & 0x7fffffff);
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer.
template <class Request>
std::string SameRequest(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kForgingTwoEnter(PlaneTcp::ForgingTwoEnter, &ForgingTwoEnter,
                                    {.once = true, .identity = &SameRequest<PlaneTcp::ReqForgingTwoEnter>});
const Registration kForgingTwoProgress(PlaneTcp::ForgingTwoProgress, &ForgingTwoProgress,
                                       {.once = true, .identity = &SameRequest<PlaneTcp::ReqForgingTwoProgress>});
const Registration kForgingTwoUpdate(PlaneTcp::ForgingTwoUpdate, &ForgingTwoUpdate,
                                     {.once = true, .identity = &SameRequest<PlaneTcp::ReqForgingTwoUpdate>});
// Nothing in the handlers calls these three functions; the calendar reaches them through this
// registration, for runs of the forging kind.
const EventPartRegistration kForgingPart(
    {.kind = events::kForging, .login = &PutAtLogin, .refresh = &PutAtRefresh, .version = &ForgingVersion});

}  // namespace
}  // namespace backend

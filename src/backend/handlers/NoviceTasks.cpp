// The first week of a new player: a day's task claimed (26) and a points chest opened (27). A task is claimed on the
// day that it belongs to or later, once the ledger's own counts reach its goal; each claim adds the task's points,
// which open the chests; the last chest gives the one epic piece that the player picks among its candidates.

#include <fmt/format.h>

#include <limits>
#include <numeric>
#include <optional>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NoviceTasks.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"
#include "tables/NoviceChest.h"
#include "tables/NoviceDay.h"
#include "tables/NoviceTask.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;
constexpr int kDays = 7;
constexpr int kTasksPerDay = 15;
/// Where each tab's tasks start among a day's places.
constexpr int kGroupStart[] = {0, 2, 7, 12};
constexpr int kChoiceChest = 3;
constexpr uint32_t kEquipmentTableFactor = 1'000'000;
constexpr uint32_t kEquipmentRowFactor = 1000;

// The kinds of the first week, as the task table lists them.
enum NoviceKind {
    eLogin = 0,
    eRank = 1,
    eCampaign = 2,
    eTalents = 6,
    eFreeGift = 16,
    eHalfPrice = 17,
};

void NoteLogin(Ledger& ledger) {
    if (ledger.Counter(fmt::format("day.task.{}", static_cast<int>(TaskKind::eLogin))) == 0)
        ledger.TaskEvent(TaskKind::eLogin);
}

int DayOf(const Call& call) {
    return static_cast<int>(call.nowMillis / kDayMillis - call.account.registeredMillis / kDayMillis) + 1;
}

/// The task row at a place of a day, by the tabs' order of the day's links; none for an empty place.
std::optional<int> TaskRow(const Call& call, int day, int place) {
    int taken[std::size(kGroupStart)] = {};
    for (const DataLinkList& link : call.tables.Links(tables::NoviceDay::kTable, day)) {
        if (link.table != tables::NoviceTask::kNumber || link.values.empty()) continue;
        const int group = link.Value(0);
        if (group < 0 || group >= static_cast<int>(std::size(kGroupStart))) continue;
        if (kGroupStart[group] + taken[group]++ == place) return link.row;
    }
    return std::nullopt;
}

/// What the player has done of a kind: counted task events, or what the player's record says.
int64_t Progress(const Call& call, const PlaneTcp::Person& record, int kind) {
    switch (kind) {
        case eRank:
            return static_cast<int64_t>(record.level()) + 1;
        case eCampaign:
            return record.stage().chapter();
        case eTalents: {
            const auto& levels = record.talent().level();
            return std::accumulate(levels.begin(), levels.end(), int64_t{0});
        }
        case eFreeGift:
        case eHalfPrice:
            return std::numeric_limits<int32_t>::max();
        default:
            break;
    }
    AllNoviceTaskData counted;
    PutNoviceProgress(call.ledger, call.account.registeredMillis, call.nowMillis, counted);
    for (const NoviceTaskCompleteData& entry : counted.alltaskcompletedata())
        if (static_cast<int>(entry.tasktype()) == kind) return entry.completecount();
    return 0;
}

PlaneTcp::RespGetNoviceTaskReward GetNoviceTaskReward(Call& call, const PlaneTcp::ReqGetNoviceTaskReward& request) {
    NoteLogin(call.ledger);
    // Checked as sent, before the casts: an index past the largest int would read as a negative day or place.
    if (request.dayindex() >= kDays || request.taskindex() >= kTasksPerDay)
        throw Refusal(ServerError::eNoSuchThing, "no such task");
    const int day = static_cast<int>(request.dayindex());
    const int place = static_cast<int>(request.taskindex());
    const int today = DayOf(call);
    if (today > kDays) throw Refusal(ServerError::eNotUnlocked, "the first week is over");
    if (day + 1 > today) throw Refusal(ServerError::eNotUnlocked, "the day has not come");
    const auto row = TaskRow(call, day, place);
    if (!row) throw Refusal(ServerError::eNoSuchThing, "no task at that place");
    const std::string claim = NoviceClaimCounter(day, place);
    if (call.ledger.Counter(claim) != 0) throw Refusal(ServerError::eAlreadyClaimed, "task claimed");

    const int kind = call.tables.Read(tables::NoviceTask::Kind, *row);
    const int goal = call.tables.Read(tables::NoviceTask::Goal, *row);
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    // The half-price gift's goal is its price, paid here with the gift.
    if (kind == eHalfPrice) {
        call.ledger.Spend(Holding::eDiamond, 0, std::max(goal, 0));
    } else if (Progress(call, record, kind) < goal) {
        throw Refusal(ServerError::eNotUnlocked, "task not finished");
    }
    call.ledger.SetCounter(claim, 1);
    call.ledger.SetCounter(kNovicePoints,
                           call.ledger.Counter(kNovicePoints) + call.tables.Read(tables::NoviceTask::Points, *row));

    PlaneTcp::RespGetNoviceTaskReward reply;
    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, call.tables.Links(tables::NoviceTask::kTable, *row),
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ static_cast<uint64_t>(day * kTasksPerDay + place)),
               static_cast<int>(record.stage().chapter()), paid);
    RewardItems& rewards = *reply.mutable_rewards();
    rewards.set_gold(paid.gold());
    rewards.set_diamond(paid.diamond());
    *rewards.mutable_goods() = paid.goods();
    *rewards.mutable_equipments() = paid.equipments();
    reply.set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// The candidate of the last chest that the pick names, at level 1.
std::optional<uint32_t> PickedPiece(const Call& call, const EquipmentItem& pick) {
    for (const DataLinkList& link : call.tables.Links(tables::NoviceChest::kTable, kChoiceChest)) {
        if (link.table == tables::Item::kNumber) continue;
        const auto itemId =
            static_cast<uint32_t>(link.table * kEquipmentTableFactor + link.row * kEquipmentRowFactor + 1);
        if (pick.itemid() / kEquipmentRowFactor == itemId / kEquipmentRowFactor) return itemId;
    }
    return std::nullopt;
}

PlaneTcp::RespOpenNoviceTaskBox OpenNoviceTaskBox(Call& call, const PlaneTcp::ReqOpenNoviceTaskBox& request) {
    if (request.openindex() >= static_cast<uint32_t>(call.tables.RowCount(tables::NoviceChest::kTable)))
        throw Refusal(ServerError::eNoSuchThing, "no chest");
    const int chest = static_cast<int>(request.openindex());
    const std::string opened = NoviceChestCounter(chest);
    if (call.ledger.Counter(opened) != 0) throw Refusal(ServerError::eAlreadyClaimed, "chest opened");
    if (call.ledger.Counter(kNovicePoints) < call.tables.Read(tables::NoviceChest::Points, chest))
        throw Refusal(ServerError::eNotUnlocked, "not enough points");

    PlaneTcp::RespOpenNoviceTaskBox reply;
    RewardItems& rewards = *reply.mutable_rewards();
    if (chest == kChoiceChest) {
        const auto piece = request.has_equipitem() ? PickedPiece(call, request.equipitem()) : std::nullopt;
        if (!piece) throw Refusal(ServerError::eNoSuchThing, "that piece is not among the chest's");
        call.ledger.Grant(Holding::eEquipment, EquipmentId(*piece, 0), 1);
        EquipmentItem& granted = *rewards.add_equipments();
        granted.set_itemid(*piece);
        granted.set_count(1);
    } else {
        const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
        PaymentItems paid;
        GrantLinks(call.ledger, call.tables, call.tables.Links(tables::NoviceChest::kTable, chest),
                   call.Seed(static_cast<uint64_t>(call.nowMillis) ^ static_cast<uint64_t>(chest)),
                   static_cast<int>(record.stage().chapter()), paid);
        rewards.set_gold(paid.gold());
        rewards.set_diamond(paid.diamond());
        *rewards.mutable_goods() = paid.goods();
        *rewards.mutable_equipments() = paid.equipments();
    }
    call.ledger.SetCounter(opened, 1);
    PutNoviceProgress(call.ledger, call.account.registeredMillis, call.nowMillis, *reply.mutable_allnovicetaskdata());
    return reply;
}

const Registration kTaskReward(PlaneTcp::GetNoviceTaskReward, &GetNoviceTaskReward);
const Registration kBox(PlaneTcp::OpenNoviceTaskBox, &OpenNoviceTaskBox);

}  // namespace
}  // namespace backend

// The formation cruise: idle planes sent on timed missions from a few slots that the server deals (181 to 186, 191).
// A mission waits until planes are sent on it, cruises for its tier's hours and is then claimed. Its outcome follows
// the planes' delegate power, which the server reckons from its own plane levels when they are sent; the reward is
// the outcome's count of each of the mission's links. Every reply carries the whole list.

#include "backend/handlers/Cruise.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Dispatch.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Delegation.h"
#include "tables/DelegationTier.h"
#include "tables/Plane.h"

namespace backend {
namespace {

constexpr int kSlots = 4;
constexpr int kMostPlanes = 5;
constexpr uint32_t kTaskIdBase = 125'000;
constexpr int64_t kFreeRefreshes = 3;
constexpr int64_t kRefreshGems = 50;
constexpr int64_t kSpeedUpGems = 20;
constexpr int64_t kSpeedUpMinutes = 60;
/// The slots have been dealt once; the first deal starts with the introduction.
constexpr std::string_view kDealt = "cruise.dealt";
/// Empty slots are dealt again once a day.
constexpr std::string_view kDealtToday = "day.cruise.dealt";
constexpr std::string_view kRefreshesUsed = "day.cruise.refreshes";
/// How often each tier is dealt, C to SS.
constexpr int kTierWeights[] = {40, 30, 15, 10, 5};

std::string SlotKey(int slot, std::string_view field) {
    return "cruise." + std::to_string(slot) + "." + std::string(field);
}

/// One slot as the ledger holds it. A row of -1 is an empty slot; an end of 0 a mission that waits.
struct Slot {
    int row = -1;
    int64_t end = 0;
    int64_t power = 0;
    std::vector<uint32_t> planes;
};

/// Plane rows go one to a byte, each plus one.
int64_t PackPlanes(const std::vector<uint32_t>& planes) {
    int64_t packed = 0;
    for (size_t i = 0; i < planes.size(); ++i) packed |= int64_t{planes[i] + 1} << (8 * i);
    return packed;
}

std::vector<uint32_t> UnpackPlanes(int64_t packed) {
    std::vector<uint32_t> planes;
    for (int i = 0; i < kMostPlanes; ++i) {
        const auto byte = static_cast<uint32_t>((packed >> (8 * i)) & 0xFF);
        if (byte != 0) planes.push_back(byte - 1);
    }
    return planes;
}

Slot ReadSlot(const Ledger& ledger, int slot) {
    return {.row = static_cast<int>(ledger.Counter(SlotKey(slot, "row"), -1)),
            .end = ledger.Counter(SlotKey(slot, "end")),
            .power = ledger.Counter(SlotKey(slot, "power")),
            .planes = UnpackPlanes(ledger.Counter(SlotKey(slot, "planes")))};
}

void WriteSlot(Ledger& ledger, int slot, const Slot& data) {
    ledger.SetCounter(SlotKey(slot, "row"), data.row);
    ledger.SetCounter(SlotKey(slot, "end"), data.end);
    ledger.SetCounter(SlotKey(slot, "power"), data.power);
    ledger.SetCounter(SlotKey(slot, "planes"), PackPlanes(data.planes));
}

/// The tier of each mission row, from the tiers' links; -1 for a row that no tier lists.
int TierOf(const DataSets& tables, int row) {
    for (int tier = 0; tier < tables.RowCount(tables::DelegationTier::kTable); ++tier) {
        for (const DataLinkList& link : tables.Links(tables::DelegationTier::kTable, tier)) {
            if (link.table == tables::Delegation::kNumber && link.row == row) return tier;
        }
    }
    return -1;
}

int HoursOf(const DataSets& tables, int row) {
    const int tier = TierOf(tables, row);
    return tier < 0 ? 0 : tables.Read(tables::DelegationTier::Hours, tier);
}

/// A mission of a tier drawn by weight; -1 when the tables list none.
int DrawMission(const DataSets& tables, engine::RandomSource& random) {
    int total = 0;
    for (const int weight : kTierWeights) total += weight;
    int roll = random.Range(0, total);
    int tier = 0;
    while (tier + 1 < static_cast<int>(std::size(kTierWeights)) && roll >= kTierWeights[tier])
        roll -= kTierWeights[tier++];
    std::vector<int> rows;
    for (const DataLinkList& link : tables.Links(tables::DelegationTier::kTable, tier)) {
        if (link.table == tables::Delegation::kNumber) rows.push_back(link.row);
    }
    return rows.empty() ? -1 : rows[random.Range(0, static_cast<int>(rows.size()))];
}

engine::RandomSource RandomFor(const Call& call, int slot) {
    return engine::RandomSource(call.Seed(std::hash<std::string>{}(call.account.uuid) ^
                                          static_cast<uint64_t>(call.nowMillis) ^
                                          (static_cast<uint64_t>(slot + 1) << 40)));
}

/// Deals a mission into every empty slot, once a day; the first deal ever puts the introduction first.
void DealEmptySlots(Call& call) {
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kDealtToday) != 0) return;
    ledger.SetCounter(kDealtToday, 1);
    const bool first = ledger.Counter(kDealt) == 0;
    ledger.SetCounter(kDealt, 1);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (ReadSlot(ledger, slot).row >= 0) continue;
        int row = -1;
        if (first && slot == 0) {
            const auto links =
                call.tables.Links(tables::DelegationTier::kTable, tables::DelegationTier::row::Introduction);
            if (!links.empty()) row = links.front().row;
        }
        if (row < 0) {
            engine::RandomSource random = RandomFor(call, slot);
            row = DrawMission(call.tables, random);
        }
        WriteSlot(ledger, slot, {.row = row});
    }
}

void PutTasks(const Ledger& ledger, google::protobuf::RepeatedPtrField<::DelegateTaskItem>& list) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const Slot data = ReadSlot(ledger, slot);
        if (data.row < 0) continue;
        ::DelegateTaskItem& task = *list.Add();
        task.set_id(kTaskIdBase + static_cast<uint32_t>(data.row));
        for (const uint32_t plane : data.planes) task.add_planeids(plane);
        task.set_fighterpower(static_cast<uint32_t>(data.power));
        task.set_endtime(data.end);
        task.set_taskindex(slot);
    }
}

/// The slot that a request names, which must hold a mission.
Slot SlotOf(const Call& call, int slot) {
    if (slot < 0 || slot >= kSlots) throw Refusal(ServerError::eBadRequest, "no such slot");
    const Slot data = ReadSlot(call.ledger, slot);
    if (data.row < 0) throw Refusal(ServerError::eNoSuchThing, "the slot is empty");
    return data;
}

int64_t NowSeconds(const Call& call) {
    return call.nowMillis / 1000;
}

bool IsWaiting(const Slot& data) {
    return data.end < 1 || data.planes.empty();
}

bool IsBusy(const Ledger& ledger, uint32_t plane) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto planes = ReadSlot(ledger, slot).planes;
        if (std::ranges::count(planes, plane) > 0) return true;
    }
    return false;
}

template <class Reply>
Reply WithList(Call& call) {
    Reply reply;
    PutTasks(call.ledger, *reply.mutable_tasklist());
    return reply;
}

PlaneTcp::RespGetDelegateTaskList GetDelegateTaskList(Call& call, const PlaneTcp::ReqGetDelegateTaskList&) {
    DealEmptySlots(call);
    auto reply = WithList<PlaneTcp::RespGetDelegateTaskList>(call);
    reply.set_taskrefreshtimes(
        static_cast<uint32_t>(std::max<int64_t>(0, kFreeRefreshes - call.ledger.Counter(kRefreshesUsed))));
    reply.set_totalfreerefreshtimes(static_cast<uint32_t>(kFreeRefreshes));
    reply.set_taskacceleratecostdiamond(static_cast<uint32_t>(kSpeedUpGems));
    reply.set_taskacceleratetime(kSpeedUpMinutes);
    return reply;
}

/// One to five planes that the player owns, each once, none out on another mission, with the power that the mission
/// needs for success at least.
PlaneTcp::RespPickUpDelegateTask PickUpDelegateTask(Call& call, const PlaneTcp::ReqPickUpDelegateTask& request) {
    Slot data = SlotOf(call, request.taskindex());
    if (!IsWaiting(data)) throw Refusal(ServerError::eAlreadyClaimed, "the mission is under way");
    if (request.planeids_size() < 1 || request.planeids_size() > kMostPlanes) {
        throw Refusal(ServerError::eBadRequest, "one to five planes");
    }
    std::vector<uint32_t> planes;
    int64_t power = 0;
    for (const uint32_t plane : request.planeids()) {
        if (plane >= static_cast<uint32_t>(call.tables.RowCount(tables::Plane::kTable))) {
            throw Refusal(ServerError::eBadRequest, "no such plane");
        }
        const int64_t level = call.ledger.Balance(Holding::ePlane, plane);
        if (level <= 0) throw Refusal(ServerError::eNoSuchThing, "a plane that the player lacks");
        if (std::ranges::count(planes, plane) > 0 || IsBusy(call.ledger, plane)) {
            throw Refusal(ServerError::eBadRequest, "a plane that is taken");
        }
        const int row = static_cast<int>(plane);
        power += call.tables.Read(tables::Plane::DelegatePower, row) +
                 int64_t{call.tables.Read(tables::Plane::DelegatePowerPerLevel, row)} * level;
        planes.push_back(plane);
    }
    if (power < call.tables.Read(tables::Delegation::Success, data.row)) {
        throw Refusal(ServerError::eBadRequest, "too little power");
    }
    data.planes = planes;
    data.power = power;
    data.end = NowSeconds(call) + int64_t{HoursOf(call.tables, data.row)} * 3600;
    WriteSlot(call.ledger, request.taskindex(), data);
    return WithList<PlaneTcp::RespPickUpDelegateTask>(call);
}

/// The planes come home; the mission waits again.
PlaneTcp::RespRecallFighters RecallFighters(Call& call, const PlaneTcp::ReqRecallFighters& request) {
    Slot data = SlotOf(call, request.taskindex());
    if (IsWaiting(data)) throw Refusal(ServerError::eAlreadyClaimed, "no planes are out");
    if (data.end <= NowSeconds(call)) throw Refusal(ServerError::eBadRequest, "the mission is over: claim it");
    WriteSlot(call.ledger, request.taskindex(), {.row = data.row});
    return WithList<PlaneTcp::RespRecallFighters>(call);
}

/// Saves the speed-up's minutes of a mission under way, for its gems.
PlaneTcp::RespAccelerateDelegateTask AccelerateDelegateTask(Call& call,
                                                            const PlaneTcp::ReqAccelerateDelegateTask& request) {
    Slot data = SlotOf(call, request.taskindex());
    if (IsWaiting(data) || data.end <= NowSeconds(call)) throw Refusal(ServerError::eBadRequest, "nothing to hurry");
    PlaneTcp::RespAccelerateDelegateTask reply;
    reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(kSpeedUpGems));
    call.ledger.Spend(reply.reduce());
    data.end = std::max(NowSeconds(call), data.end - kSpeedUpMinutes * 60);
    WriteSlot(call.ledger, request.taskindex(), data);
    PutTasks(call.ledger, *reply.mutable_tasklist());
    return reply;
}

/// A finished mission's reward, by the outcome that its power reached; a new mission takes the slot.
PlaneTcp::RespGetDelegateTaskReward GetDelegateTaskReward(Call& call,
                                                          const PlaneTcp::ReqGetDelegateTaskReward& request) {
    const Slot data = SlotOf(call, request.taskindex());
    if (IsWaiting(data) || data.end > NowSeconds(call)) throw Refusal(ServerError::eBadRequest, "not finished");
    const int row = data.row;
    int outcome = 0;
    if (data.power >= call.tables.Read(tables::Delegation::BigSuccess, row)) outcome = 1;
    if (data.power >= call.tables.Read(tables::Delegation::SuperSuccess, row)) outcome = 2;
    std::vector<DataLinkList> links;
    for (DataLinkList link : call.tables.Links(tables::Delegation::kTable, row)) {
        if (static_cast<int>(link.values.size()) <= outcome) continue;
        link.values = {link.values[outcome]};
        if (link.values[0] > 0) links.push_back(link);
    }
    engine::RandomSource random = RandomFor(call, request.taskindex());
    WriteSlot(call.ledger, request.taskindex(), {.row = DrawMission(call.tables, random)});

    PlaneTcp::RespGetDelegateTaskReward reply;
    *reply.mutable_increase() = RewardOfLinks(links);
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const uint64_t seed = random.NextBits();
    RollRandomPieces(call.tables, *reply.mutable_increase(), seed);
    RollRandomMaterials(call.tables, *reply.mutable_increase(), seed, static_cast<int>(record.stage().chapter()));
    call.ledger.Grant(reply.increase());
    call.ledger.TaskEvent(TaskKind::ePatrol);
    PutTasks(call.ledger, *reply.mutable_tasklist());
    return reply;
}

/// Another mission for a waiting slot: free a few times a day, then for gems.
PlaneTcp::RespRefreshDelegateTask RefreshDelegateTask(Call& call, const PlaneTcp::ReqRefreshDelegateTask& request) {
    const Slot data = SlotOf(call, request.taskindex());
    if (!IsWaiting(data)) throw Refusal(ServerError::eBadRequest, "the mission is under way");
    if (request.refreshtype() > 1) throw Refusal(ServerError::eBadRequest, "no such refresh");
    Ledger& ledger = call.ledger;
    PlaneTcp::RespRefreshDelegateTask reply;
    if (request.refreshtype() == 0) {
        if (ledger.Counter(kRefreshesUsed) >= kFreeRefreshes) throw Refusal(ServerError::eLimitReached);
        ledger.SetCounter(kRefreshesUsed, ledger.Counter(kRefreshesUsed) + 1);
    } else {
        reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(kRefreshGems));
        ledger.Spend(reply.reduce());
    }
    engine::RandomSource random = RandomFor(call, request.taskindex());
    int row = data.row;
    // A refresh that deals the same mission again would be no refresh, unless the tables hold only one.
    for (int tries = 0; tries < 8 && row == data.row; ++tries) row = DrawMission(call.tables, random);
    WriteSlot(ledger, request.taskindex(), {.row = row});
    PutTasks(ledger, *reply.mutable_tasklist());
    reply.set_taskrefreshtimes(
        static_cast<uint32_t>(std::max<int64_t>(0, kFreeRefreshes - ledger.Counter(kRefreshesUsed))));
    return reply;
}

/// Gives up a waiting mission; its slot stays empty until the next day's deal.
PlaneTcp::RespRemoveDelegateTask RemoveDelegateTask(Call& call, const PlaneTcp::ReqRemoveDelegateTask& request) {
    const Slot data = SlotOf(call, request.taskindex());
    if (!IsWaiting(data)) throw Refusal(ServerError::eBadRequest, "the mission is under way");
    WriteSlot(call.ledger, request.taskindex(), {});
    return WithList<PlaneTcp::RespRemoveDelegateTask>(call);
}

template <class Request>
std::string TokenIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kGetDelegateTaskList(PlaneTcp::GetDelegateTaskList, &GetDelegateTaskList);
const Registration kPickUpDelegateTask(PlaneTcp::PickUpDelegateTask, &PickUpDelegateTask,
                                       {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqPickUpDelegateTask>});
const Registration kRecallFighters(PlaneTcp::RecallFighters, &RecallFighters,
                                   {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqRecallFighters>});
const Registration kAccelerateDelegateTask(PlaneTcp::AccelerateDelegateTask, &AccelerateDelegateTask,
                                           {.once = true,
                                            .identity = &TokenIdentity<PlaneTcp::ReqAccelerateDelegateTask>});
const Registration kGetDelegateTaskReward(PlaneTcp::GetDelegateTaskReward, &GetDelegateTaskReward,
                                          {.once = true,
                                           .identity = &TokenIdentity<PlaneTcp::ReqGetDelegateTaskReward>});
const Registration kRefreshDelegateTask(PlaneTcp::RefreshDelegateTask, &RefreshDelegateTask,
                                        {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqRefreshDelegateTask>});
const Registration kRemoveDelegateTask(PlaneTcp::RemoveDelegateTask, &RemoveDelegateTask,
                                       {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqRemoveDelegateTask>});

}  // namespace

void PutDelegateTasks(Call& call, PlaneTcp::Syncdata& sync) {
    DealEmptySlots(call);
    PlaneTcp::DelegateTaskConfig& config = *sync.mutable_delegatetaskcnf();
    PutTasks(call.ledger, *config.mutable_tasklist());
    config.set_taskrefreshtimes(
        static_cast<uint32_t>(std::max<int64_t>(0, kFreeRefreshes - call.ledger.Counter(kRefreshesUsed))));
    config.set_totalfreerefreshtimes(static_cast<uint32_t>(kFreeRefreshes));
    config.set_taskacceleratecostdiamond(static_cast<uint32_t>(kSpeedUpGems));
    config.set_taskacceleratetime(kSpeedUpMinutes);
}

}  // namespace backend

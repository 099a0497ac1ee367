// The daily and weekly tasks: their status (108), claims (28, 30, 38, 39) and the day's activity chests (29).
// Progress is the ledger's count of each task event for the day or the week; the claims are counters of their own.

#include <fmt/format.h>

#include <optional>

#include "backend/handlers/Tasks.h"

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "net/wire/Base64.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/DailyChest.h"
#include "tables/DailyTask.h"
#include "tables/Item.h"
#include "tables/WeeklyTask.h"

namespace backend {
namespace {

/// The task kinds that the handlers here count themselves: any request means that the player has logged in, and the
/// weekly meta task counts the other weekly tasks claimed.
constexpr int kLoginKind = static_cast<int>(TaskKind::eLogin);
constexpr int kWeeklyTasksKind = static_cast<int>(TaskKind::eWeeklyTasks);
// Serves both as the length of the day that the status reply counts back from its end, and as the
// margin before a board's end in which the event chest gives no more dice.
constexpr int64_t kDayMillis = 86'400'000;
// The day's activity points. Claims of daily tasks raise it and opening a chest leaves it as it
// is, so one total can reach several chests.
constexpr const char* kPoints = "day.dailyTask.points";
/// The chest that gives an event's item while the event runs.
constexpr int kEventChest = 3;
constexpr int kEventDice = 2;
constexpr int kDiceRow = 74;
constexpr int kNewUserDiceRow = 80;
constexpr int kLottoTicketRow = 24;
// Raised by one for each weekly task claimed other than the meta task, which reads it as its own
// progress.
constexpr const char* kWeeklyClaimed = "week.weeklyTask.claims";

/// The day's first request counts a login for the day's and the week's tasks.
void NoteLogin(Ledger& ledger) {
    // The day's counter is the guard: every handler here may call this, and from the second call
    // of a day on nothing is added. The week's login count so grows by days, not by requests.
    if (ledger.Counter(fmt::format("day.task.{}", kLoginKind)) == 0) ledger.TaskEvent(TaskKind::eLogin);
}

// Finds a task's row by its kind, since requests name a task by kind and not by its place in the
// table. The first row that matches wins, and an unknown kind is refused here, before any claim
// counter is touched.
int RowOfKind(const DataSets& tables, Column<int> kind, TableId table, int type) {
    for (int row = 0; row < tables.RowCount(table); ++row) {
        if (tables.Read(kind, row) == type) return row;
    }
    throw Refusal(ServerError::eNoSuchThing, "no such task");
}

// The claim flags are counters that hold 0 until the claim and 1 after it. Tasks are keyed by
// kind, chests by their row in the table.
std::string DailyGot(int kind) {
    return fmt::format("day.dailyTask.got.{}", kind);
}
std::string ChestGot(int row) {
    return fmt::format("day.dailyChest.got.{}", row);
}
std::string WeeklyGot(int kind) {
    return fmt::format("week.weeklyTask.got.{}", kind);
}

// The meta task has no event of its own in the ledger, so its progress comes from the claims
// counter. Claims and the reported list both read progress here, so they agree on what is
// finished.
int64_t WeeklyProgress(const Ledger& ledger, int kind) {
    return kind == kWeeklyTasksKind ? ledger.Counter(kWeeklyClaimed)
                                    : ledger.Counter(fmt::format("week.task.{}", kind));
}

// Mixes the request's time and the player's id with a salt. The callers pass the table row as
// salt, because one request can grant for several rows at the same millisecond, and these should
// not all start from the same mix.
uint64_t Seed(const Call& call, int salt) {
    return call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid()) ^
                     static_cast<uint64_t>(salt));
}

// Reads the player's record from the database on each call. The grants take the stage from here.
int FurthestStage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.ledger.Uuid()).stage().chapter());
}

/// Takes a finished daily task's points, or refuses.
void ClaimDaily(Call& call, int row) {
    const int kind = call.tables.Read(tables::DailyTask::Kind, row);
    // Tested before the goal, so that a repeated claim is told that the task was claimed and not
    // that it is unfinished.
    if (call.ledger.Counter(DailyGot(kind)) != 0) throw Refusal(ServerError::eAlreadyClaimed, "task claimed");
    if (call.ledger.Counter(fmt::format("day.task.{}", kind)) < call.tables.Read(tables::DailyTask::Goal, row)) {
        throw Refusal(ServerError::eNotUnlocked, "task not finished");
    }
    call.ledger.SetCounter(DailyGot(kind), 1);
    call.ledger.SetCounter(kPoints, call.ledger.Counter(kPoints) + call.tables.Read(tables::DailyTask::Points, row));
}

// Claims one weekly task, or refuses with nothing changed. Unlike a daily task, which gives points
// towards the chests, a weekly one pays its row's goods at once and adds them to what the caller
// reports.
void ClaimWeekly(Call& call, int row, PaymentItems& paid) {
    const int kind = call.tables.Read(tables::WeeklyTask::Kind, row);
    if (call.ledger.Counter(WeeklyGot(kind)) != 0) throw Refusal(ServerError::eAlreadyClaimed, "task claimed");
    if (WeeklyProgress(call.ledger, kind) < call.tables.Read(tables::WeeklyTask::Goal, row)) {
        throw Refusal(ServerError::eNotUnlocked, "task not finished");
    }
    call.ledger.SetCounter(WeeklyGot(kind), 1);
    // The meta task must not count its own claim as progress. With four others claimed and a meta
    // goal of five, claiming a fifth brings the counter to 5 and finishes the meta task; claiming
    // that leaves it at 5.
    if (kind != kWeeklyTasksKind) call.ledger.SetCounter(kWeeklyClaimed, call.ledger.Counter(kWeeklyClaimed) + 1);
    GrantLinks(call.ledger, call.tables, call.tables.Links(tables::WeeklyTask::kTable, row), Seed(call, row),
               FurthestStage(call), paid);
}

// Adds an entry for each row in table order, claimed or not. It does not clear the list first, so
// the caller passes an empty one.
void PutWeekly(const Call& call, google::protobuf::RepeatedPtrField<WeekTaskInfos>& infos) {
    for (int row = 0; row < call.tables.RowCount(tables::WeeklyTask::kTable); ++row) {
        const int kind = call.tables.Read(tables::WeeklyTask::Kind, row);
        WeekTaskInfos& info = *infos.Add();
        info.set_type(kind);
        info.set_achivecount(static_cast<uint32_t>(WeeklyProgress(call.ledger, kind)));
        info.set_isgot(call.ledger.Counter(WeeklyGot(kind)) != 0);
    }
}

/// What the event chest gives in place of its own goods: a lottery ticket while the epic lotto runs, else two dice
/// while a board runs and has more than a day left, as the game grants them. None outside both.
std::optional<DataLinkList> EventChestGoods(const Call& call) {
    const CalendarMoment moment = call.Moment();
    if (!call.Events().Running(events::kEpicLotto, moment).empty())
        return DataLinkList{tables::Item::kNumber, kLottoTicketRow, {1}};
    // The order decides when both boards run: a new player's board is looked at first, and the
    // first run that fits returns.
    for (const std::string_view kind : {events::kNewPlayerDice, events::kDice}) {
        for (const EventRun& run : call.Events().Running(kind, moment)) {
            // The last day is cut off: a run that ends in 25 hours still gives dice, one that ends
            // in exactly 24 hours does not.
            if (run.endMillis > kDayMillis && call.nowMillis >= run.startMillis &&
                call.nowMillis < run.endMillis - kDayMillis)
                return DataLinkList{
                    tables::Item::kNumber, kind == events::kNewPlayerDice ? kNewUserDiceRow : kDiceRow, {kEventDice}};
        }
    }
    return std::nullopt;
}

// Folds two conditions into one answer, not yet opened and enough points. A caller that must tell
// the two apart tests the opened flag itself beforehand.
bool ChestReady(const Call& call, int row) {
    return call.ledger.Counter(ChestGot(row)) == 0 &&
           call.ledger.Counter(kPoints) >= call.tables.Read(tables::DailyChest::Points, row);
}

/// Opens a chest that the day's points reach, and adds its goods to what the reply reports.
void OpenChest(Call& call, int row, PaymentItems& paid) {
    // Nothing is checked here: callers must have asked ChestReady first, or a chest could be paid
    // twice or too early.
    call.ledger.SetCounter(ChestGot(row), 1);
    const auto event = row == kEventChest ? EventChestGoods(call) : std::nullopt;
    // The event's item replaces the chest's own goods and is not added to them. Every other chest,
    // and this one outside the events, pays the links of its row.
    const std::vector<DataLinkList> links =
        event ? std::vector<DataLinkList>{*event} : call.tables.Links(tables::DailyChest::kTable, row);
    GrantLinks(call.ledger, call.tables, links, Seed(call, row), FurthestStage(call), paid);
}

PlaneTcp::RespGetAllDailyTaskStatus GetAllDailyTaskStatus(Call& call, const PlaneTcp::ReqGetAllDailyTaskStatus&) {
    NoteLogin(call.ledger);
    DailyTaskStatus status;
    for (int row = 0; row < call.tables.RowCount(tables::DailyTask::kTable); ++row) {
        const int kind = call.tables.Read(tables::DailyTask::Kind, row);
        TaskInfo& task = *status.add_tasks();
        task.set_type(kind);
        task.set_achivecount(static_cast<int32_t>(call.ledger.Counter(fmt::format("day.task.{}", kind))));
        task.set_isgetted(call.ledger.Counter(DailyGot(kind)) != 0);
    }
    status.set_activevalue(static_cast<int32_t>(call.ledger.Counter(kPoints)));
    // Lists only the opened chests, by row number; a chest that is absent is still closed.
    for (int row = 0; row < call.tables.RowCount(tables::DailyChest::kTable); ++row) {
        if (call.ledger.Counter(ChestGot(row)) != 0) status.add_rewardedindexed(row);
    }
    // The start of the current day in milliseconds, taken as the day's end less 86,400,000.
    status.set_lastresettimestamp(static_cast<uint64_t>(CalendarAt(call.nowMillis).dayOverMillis - kDayMillis));

    PlaneTcp::RespGetAllDailyTaskStatus reply;
    PlaneTcp::DailyRestVars& vars = *reply.mutable_dailyvars();
    vars.set_isgetadreward(call.ledger.Counter("day.adReward") != 0);
    vars.set_adturntabletimes(static_cast<int32_t>(AllowanceLeft(call.ledger, Allowance::eAdvertWheel)));
    // These are task kinds, the same values that a single claim sends back as its task index.
    for (const TaskInfo& task : status.tasks()) vars.add_taskindexes(task.type());
    // The status travels as text inside the reply, so it has to be complete before it is
    // serialized.
    vars.set_dailytaskstr(wire::ToBase64(status.SerializeAsString()));
    return reply;
}

PlaneTcp::RespDealDailyTask DealDailyTask(Call& call, const PlaneTcp::ReqDealDailyTask& request) {
    NoteLogin(call.ledger);
    ClaimDaily(call, RowOfKind(call.tables, tables::DailyTask::Kind, tables::DailyTask::kTable,
                               static_cast<int>(request.taskindex())));
    PlaneTcp::RespDealDailyTask reply;
    reply.set_totalexpcount(static_cast<uint32_t>(call.ledger.Counter(kPoints)));
    return reply;
}

PlaneTcp::RespDealAllDailyTask DealAllDailyTask(Call& call, const PlaneTcp::ReqDealAllDailyTask&) {
    NoteLogin(call.ledger);
    bool any = false;
    for (int row = 0; row < call.tables.RowCount(tables::DailyTask::kTable); ++row) {
        const int kind = call.tables.Read(tables::DailyTask::Kind, row);
        // The same tests that ClaimDaily makes, done beforehand because its refusal would end the
        // whole request at the first unfinished or claimed task.
        const bool finished =
            call.ledger.Counter(fmt::format("day.task.{}", kind)) >= call.tables.Read(tables::DailyTask::Goal, row);
        if (!finished || call.ledger.Counter(DailyGot(kind)) != 0) continue;
        ClaimDaily(call, row);
        any = true;
    }
    // The window opens every chest that the points now reach, and grants what this reply says they gave; a claim
    // with only chests waiting is a claim too.
    PlaneTcp::RespDealAllDailyTask reply;
    for (int row = 0; row < call.tables.RowCount(tables::DailyChest::kTable); ++row) {
        if (!ChestReady(call, row)) continue;
        OpenChest(call, row, *reply.mutable_rewarditems());
        any = true;
    }
    if (!any) throw Refusal(ServerError::eAlreadyClaimed, "no task or chest is waiting");
    reply.set_totalexpcount(static_cast<uint32_t>(call.ledger.Counter(kPoints)));
    // One entry for each chest in table order, 1 for opened and 0 for closed, including chests
    // opened by earlier requests.
    for (int row = 0; row < call.tables.RowCount(tables::DailyChest::kTable); ++row) {
        reply.add_progressstatus(call.ledger.Counter(ChestGot(row)) != 0 ? 1 : 0);
    }
    return reply;
}

PlaneTcp::RespDealDailyTaskProgress DealDailyTaskProgress(Call& call,
                                                          const PlaneTcp::ReqDealDailyTaskProgress& request) {
    // Compared as unsigned before the cast, so that a huge index is refused here and cannot turn
    // into a negative row.
    if (request.progressindex() >= static_cast<uint32_t>(call.tables.RowCount(tables::DailyChest::kTable)))
        throw Refusal(ServerError::eNoSuchThing, "no chest");
    const int row = static_cast<int>(request.progressindex());
    // After this test, ChestReady can fail only for want of points, which makes the next refusal's
    // reason the right one.
    if (call.ledger.Counter(ChestGot(row)) != 0) throw Refusal(ServerError::eAlreadyClaimed, "chest opened");
    if (!ChestReady(call, row)) throw Refusal(ServerError::eNotUnlocked, "not enough activity points");
    PlaneTcp::RespDealDailyTaskProgress reply;
    OpenChest(call, row, *reply.mutable_rewarditems());
    reply.set_totalexpcount(static_cast<uint32_t>(call.ledger.Counter(kPoints)));
    return reply;
}

PlaneTcp::RespDealWeeklyTask DealWeeklyTask(Call& call, const PlaneTcp::ReqDealWeeklyTask& request) {
    NoteLogin(call.ledger);
    PlaneTcp::RespDealWeeklyTask reply;
    ClaimWeekly(call,
                RowOfKind(call.tables, tables::WeeklyTask::Kind, tables::WeeklyTask::kTable,
                          static_cast<int>(request.taskindex())),
                *reply.mutable_rewarditems());
    // Filled after the claim, so that the list shows this task as claimed and the meta task's new
    // progress.
    PutWeekly(call, *reply.mutable_infos());
    return reply;
}

PlaneTcp::RespDealAllWeeklyTask DealAllWeeklyTask(Call& call, const PlaneTcp::ReqDealAllWeeklyTask&) {
    NoteLogin(call.ledger);
    PlaneTcp::RespDealAllWeeklyTask reply;
    bool any = false;
    // Twice, so that the meta task that the others finish is claimed with them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < call.tables.RowCount(tables::WeeklyTask::kTable); ++row) {
            const int kind = call.tables.Read(tables::WeeklyTask::Kind, row);
            // Progress is read afresh for each row, as claims in this loop raise the meta task's.
            // If the meta task stands first with a goal of three, the first pass skips it and
            // claims three others, and the second pass claims it. The claim flags keep the second
            // pass from paying the others again.
            const bool finished = WeeklyProgress(call.ledger, kind) >= call.tables.Read(tables::WeeklyTask::Goal, row);
            if (!finished || call.ledger.Counter(WeeklyGot(kind)) != 0) continue;
            ClaimWeekly(call, row, *reply.mutable_rewarditems());
            any = true;
        }
    }
    if (!any) throw Refusal(ServerError::eAlreadyClaimed, "no task is waiting");
    PutWeekly(call, *reply.mutable_infos());
    return reply;
}

// The handlers are not called by name here: each object's constructor is given a request type and
// its handler during static initialization.
const Registration kStatus(PlaneTcp::GetAllDailyTaskStatus, &GetAllDailyTaskStatus);
const Registration kDaily(PlaneTcp::DealDailyTask, &DealDailyTask);
const Registration kAllDaily(PlaneTcp::DealAllDailyTask, &DealAllDailyTask);
const Registration kDailyChest(PlaneTcp::DealDailyTaskProgress, &DealDailyTaskProgress);
const Registration kWeekly(PlaneTcp::DealWeeklyTask, &DealWeeklyTask);
const Registration kAllWeekly(PlaneTcp::DealAllWeeklyTask, &DealAllWeeklyTask);

}  // namespace

void PutWeeklyTasks(Call& call, PlaneTcp::Person& person) {
    // Comes before the list is filled, so that the login task's progress already includes today.
    NoteLogin(call.ledger);
    PutWeekly(call, *person.mutable_weektaskinfos());
}

}  // namespace backend

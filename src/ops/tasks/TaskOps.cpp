/*
 * Sends the requests that claim task rewards and turns either outcome into one callback, with
 * converted reply data on success and a fixed failure value otherwise. The single novice claim,
 * the daily claims and the chapter claims first register a key with ClaimsOnTheirWay, and nothing
 * is sent if Begin returns false. The two daily claims also look for each other's key before
 * registering their own. Chest claims, weekly claims and the status query go out without a key.
 * The weekly and chapter methods share templates that need the reply class to offer the getters
 * they read.
 */
#include "ops/tasks/TaskOps.h"

#include <fmt/format.h>

#include "ops/ClaimsOnTheirWay.h"

#include "data/equipment/BaseEquipmentData.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "ops/Replies.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"

namespace PlaneTcp {

namespace {

/// The key of the claim of every daily task that is done, and the start of the key of one task's own claim.
const std::string kEveryDailyTask = "every daily task";
// The trailing space belongs to the prefix: a task of value 3 gets the key "daily task 3". The key
// for all tasks does not start with this text, so a search by prefix matches single claims alone.
constexpr std::string_view kOneDailyTask = "daily task ";

// Both weekly claims end here, so their replies must offer `infos()` and `rewarditems()`. Each
// handler captures its own copy of the callback. A failure gives an empty list and a null payment,
// so the flag has to be read before the payment is used.
template <class Reply>
void SendWeekly(const google::protobuf::Message& request, TaskOps::WeekAnswer callback) {
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            SharedList<WeekTaskInfos> infos;
            // Keeps the reply's order.
            for (const WeekTaskInfos& info : reply.infos()) infos.push_back(Own(info));
            Answer(callback, true, infos, Own(reply.rewarditems()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, SharedList<WeekTaskInfos>{}, nullptr); });
}

// Takes the finished request, because a single chapter claim carries an index. The caller has
// already registered its key, so this goes straight to sending.
template <class Reply>
void SendChapter(const google::protobuf::Message& request, std::function<void(bool, TaskOps::Payment)> callback) {
    OperationFrame::Send<Reply>(
        request, [callback](auto*, const Reply& reply, auto&) { Answer(callback, true, Own(reply.rewarditems())); },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

// The request carries nothing beyond what Enveloped puts in, so its class is a template parameter
// too. The claimed marks are handed on as the server wrote them.
template <class Request, class Reply>
void SendAllChapters(std::function<void(bool, const std::string&, TaskOps::Payment)> callback) {
    OperationFrame::Send<Reply>(
        Enveloped<Request>(),
        [callback](auto*, const Reply& reply, auto&) {
            Answer(callback, true, reply.stageawardgetbits(), Own(reply.rewarditems()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::string{}, nullptr); });
}

}  // namespace

void TaskOps::GetNoviceTaskReward(int dayIndex, int taskIndex, std::function<void(const MaybeItems&)> callback) {
    // The key holds both numbers, with a space to keep them apart: day 1, task 12 gives "novice
    // task 1 12", while day 11, task 2 gives "novice task 11 2".
    if (!ClaimsOnTheirWay::Begin(fmt::format("novice task {} {}", dayIndex, taskIndex), callback)) return;
    auto request = Enveloped<ReqGetNoviceTaskReward>();
    request.set_dayindex(dayIndex);
    request.set_taskindex(taskIndex);
    OperationFrame::Send<RespGetNoviceTaskReward>(
        request,
        [callback](auto*, const RespGetNoviceTaskReward& reply, auto&) {
            // A reply without rewards is answered just like a failed request, so the caller cannot
            // tell the two apart.
            if (!reply.has_rewards()) return Answer(callback, std::nullopt);
            Answer(callback, RewardSets::ConvertFrom(reply.rewards()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

void TaskOps::OpenNoviceTaskBox(int chestIndex, const std::shared_ptr<BaseEquipmentData>& equipment,
                                std::function<void(const MaybeItems&)> callback) {
    auto request = Enveloped<ReqOpenNoviceTaskBox>();
    request.set_openindex(chestIndex);
    // Without a pick the field stays unset, which is the case for a null `equipment`.
    if (equipment) *request.mutable_equipitem() = ItemConverters::ConvertFrom(*equipment);
    OperationFrame::Send<RespOpenNoviceTaskBox>(
        request,
        [callback](auto*, const RespOpenNoviceTaskBox& reply, auto&) {
            // Returning here also skips the update of the novice records below.
            if (!reply.has_rewards()) return Answer(callback, std::nullopt);
            Answer(callback, RewardSets::ConvertFrom(reply.rewards()));
            // The callback has already run by now, so code in it still sees the records from
            // before the chest was opened.
            NoviceTaskRecords::CheckNoviceTaskData(&reply.allnovicetaskdata());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

void TaskOps::DealDailyTask(DailyTaskType type, std::function<void(bool, int)> callback) {
    // The claim of every task on its way claims this one too, and its answer marks the task: a claim of its own sent
    // behind it could only be refused.
    if (ClaimsOnTheirWay::OnItsWay(kEveryDailyTask)) return;
    // Registered after the check above, so a claim dropped there leaves no key behind. That early
    // return does not run the callback, whereas DealAllDailyTask answers false in the mirrored
    // case.
    if (!ClaimsOnTheirWay::Begin(fmt::format("{}{}", kOneDailyTask, static_cast<int>(type)), callback)) return;
    auto request = Enveloped<ReqDealDailyTask>();
    request.set_taskindex(static_cast<uint32_t>(type));
    OperationFrame::Send<RespDealDailyTask>(
        request,
        [callback](auto*, const RespDealDailyTask& reply, auto&) {
            Answer(callback, true, static_cast<int>(reply.totalexpcount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1); });
}

void TaskOps::DealDailyTaskProgress(int chestIndex, std::function<void(bool, Payment, int)> callback) {
    auto request = Enveloped<ReqDealDailyTaskProgress>();
    request.set_progressindex(chestIndex);
    OperationFrame::Send<RespDealDailyTaskProgress>(
        request,
        [callback](auto*, const RespDealDailyTaskProgress& reply, auto&) {
            // The payment and the activity points arrive together. On failure the points are 0
            // here, not the -1 of DealDailyTask, so only the flag tells a failure from a true
            // zero.
            Answer(callback, true, Own(reply.rewarditems()), static_cast<int>(reply.totalexpcount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, 0); });
}

void TaskOps::DealAllDailyTask(std::function<void(bool, Payment)> callback) {
    // A task's own claim on its way may leave nothing for the claim of all, which the server would refuse; once it
    // is answered, a tap claims what is left.
    if (ClaimsOnTheirWay::AnyOnItsWay(kOneDailyTask)) return Answer(callback, false, nullptr);
    // Comes after the check for single claims, because a key registered before it would stay
    // behind without a request to match.
    if (!ClaimsOnTheirWay::Begin(kEveryDailyTask, callback)) return;
    OperationFrame::Send<RespDealAllDailyTask>(
        Enveloped<ReqDealAllDailyTask>(),
        [callback](auto*, const RespDealAllDailyTask& reply, auto&) {
            Answer(callback, true, Own(reply.rewarditems()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void TaskOps::GetAllDailyTaskStatus(std::function<void(bool, std::shared_ptr<DailyRestVars>)> callback) {
    OperationFrame::Send<RespGetAllDailyTaskStatus>(
        Enveloped<ReqGetAllDailyTaskStatus>(),
        [callback](auto*, const RespGetAllDailyTaskStatus& reply, auto&) {
            Answer(callback, true, Own(reply.dailyvars()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

// The weekly tasks are numbered by the same enumeration as the daily ones, and its value goes out
// as the task's index.
void TaskOps::DealWeeklyTask(DailyTaskType type, WeekAnswer callback) {
    auto request = Enveloped<ReqDealWeeklyTask>();
    request.set_taskindex(static_cast<uint32_t>(type));
    SendWeekly<RespDealWeeklyTask>(request, std::move(callback));
}

void TaskOps::DealAllWeeklyTask(WeekAnswer callback) {
    SendWeekly<RespDealAllWeeklyTask>(Enveloped<ReqDealAllWeeklyTask>(), std::move(callback));
}

void TaskOps::DealChapterProgress(int index, std::function<void(bool, Payment)> callback) {
    // "chapter 5" and "new chapter 5" are different keys, so the same index can be on its way in
    // both sets of awards at once.
    if (!ClaimsOnTheirWay::Begin(fmt::format("chapter {}", index), callback)) return;
    auto request = Enveloped<ReqDealChapterProgress>();
    request.set_progressindex(index);
    SendChapter<RespDealChapterProgress>(request, std::move(callback));
}

void TaskOps::DealChapterProgressNew(int index, std::function<void(bool, Payment)> callback) {
    if (!ClaimsOnTheirWay::Begin(fmt::format("new chapter {}", index), callback)) return;
    auto request = Enveloped<ReqDealChapterProgressNew>();
    request.set_progressindex(index);
    SendChapter<RespDealChapterProgressNew>(request, std::move(callback));
}

void TaskOps::DealAllChapterProgress(std::function<void(bool, const std::string&, Payment)> callback) {
    // This key is compared with no single chapter's key, unlike the daily pair, so a claim of one
    // chapter does not hold back the claim of all.
    if (!ClaimsOnTheirWay::Begin("every chapter", callback)) return;
    SendAllChapters<ReqDealAllChapterProgress, RespDealAllChapterProgress>(std::move(callback));
}

void TaskOps::DealAllChapterProgressNew(std::function<void(bool, const std::string&, Payment)> callback) {
    if (!ClaimsOnTheirWay::Begin("every new chapter", callback)) return;
    SendAllChapters<ReqDealAllChapterProgressNew, RespDealAllChapterProgressNew>(std::move(callback));
}

}  // namespace PlaneTcp

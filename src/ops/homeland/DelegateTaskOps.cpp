/*
 * Sends the delegate task requests and brings the player's stored state up to date from the
 * replies. Each operation gives OperationFrame::Send a success and a failure handler, and both end
 * in Answer. A success handler first stores what the reply brings, the task list included, then
 * settles costs or rewards where there are some, and only then answers, so a callback that reads
 * the state finds it current. A failure handler changes no state and answers false.
 */
#include "ops/homeland/DelegateTaskOps.h"

#include "game/sync/Delegations.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/Replies.h"
#include "protocol/tcp/homeland/Dispatch.pb.h"

namespace PlaneTcp {

namespace {

// Works for request types that have a taskindex field; another type fails to compile. The request
// is returned by value, so a caller can still add fields, such as the plane ids, before sending
// it.
template <class Request>
Request ForTask(int taskIndex) {
    auto request = Enveloped<Request>();
    request.set_taskindex(taskIndex);
    return request;
}

/// For the replies that carry nothing but the list.
template <class Reply>
void SendForList(const google::protobuf::Message& request, std::function<void(bool)> callback) {
    // Reply appears in none of the parameters, so it cannot be deduced and each caller names it.
    // The handlers hold their own copies of the callback, which therefore outlives this call.
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            StoreDelegateTasks(reply.tasklist());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace

void DelegateTaskOps::GetDelegateTaskList(std::function<void(bool)> callback) {
    auto request = Enveloped<ReqGetDelegateTaskList>();
    OperationFrame::Send<RespGetDelegateTaskList>(
        request,
        [callback](auto*, const RespGetDelegateTaskList& reply, auto&) {
            auto& errands = Running<Delegations>();
            errands.mDelegateTaskFreeRefreshTotalTimes = static_cast<int>(reply.totalfreerefreshtimes());
            errands.mDelegateTaskFreeRefreshLeftTimes = static_cast<int>(reply.taskrefreshtimes());
            errands.mDelegateTaskSpeedUpGemCost = static_cast<int>(reply.taskacceleratecostdiamond());
            errands.mDelegateTaskSpeedUpTimeOfMin = static_cast<int>(reply.taskacceleratetime());
            StoreDelegateTasks(reply.tasklist());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void DelegateTaskOps::RefreshDelegateTask(int taskIndex, int type, std::function<void(bool)> callback) {
    auto request = ForTask<ReqRefreshDelegateTask>(taskIndex);
    request.set_refreshtype(type);
    OperationFrame::Send<RespRefreshDelegateTask>(
        request,
        [callback](auto*, const RespRefreshDelegateTask& reply, auto&) {
            // The free refreshes left come from the reply and are not counted down here, so after
            // a paid refresh too the stored number is the server's.
            Running<Delegations>().mDelegateTaskFreeRefreshLeftTimes = static_cast<int>(reply.taskrefreshtimes());
            StoreDelegateTasks(reply.tasklist());
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void DelegateTaskOps::PickUpDelegateTask(int taskIndex, const std::vector<int>* planeIds,
                                         std::function<void(bool)> callback) {
    auto request = ForTask<ReqPickUpDelegateTask>(taskIndex);
    // A null list leaves the field empty, just as an empty list does, and the request still goes
    // out.
    if (planeIds) request.mutable_planeids()->Add(planeIds->begin(), planeIds->end());
    SendForList<RespPickUpDelegateTask>(request, std::move(callback));
}

void DelegateTaskOps::SpeedUpDelegateTask(int taskIndex, std::function<void(bool)> callback, int type) {
    auto request = ForTask<ReqAccelerateDelegateTask>(taskIndex);
    request.set_optype(type);
    OperationFrame::Send<RespAccelerateDelegateTask>(
        request,
        [callback](auto*, const RespAccelerateDelegateTask& reply, auto&) {
            StoreDelegateTasks(reply.tasklist());
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void DelegateTaskOps::GetDelegateTaskRewards(int taskIndex, std::function<void(bool, const ItemList&)> callback) {
    OperationFrame::Send<RespGetDelegateTaskReward>(
        ForTask<ReqGetDelegateTaskReward>(taskIndex),
        [callback](auto*, const RespGetDelegateTaskReward& reply, auto&) {
            StoreDelegateTasks(reply.tasklist());
            // The grant and the answer are made from the same set. The callback gets the converted
            // items for display and must not grant them again.
            Running<RewardGrants>().AddRewardItems(&reply.increase(), false, false);
            Answer(callback, true, RewardSets::ConvertFrom(reply.increase()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, ItemList{}); });
}

void DelegateTaskOps::DeleteDelegateTask(int taskIndex, std::function<void(bool)> callback) {
    SendForList<RespRemoveDelegateTask>(ForTask<ReqRemoveDelegateTask>(taskIndex), std::move(callback));
}

void DelegateTaskOps::RecallDelegateTask(int taskIndex, std::function<void(bool)> callback) {
    SendForList<RespRecallFighters>(ForTask<ReqRecallFighters>(taskIndex), std::move(callback));
}

}  // namespace PlaneTcp

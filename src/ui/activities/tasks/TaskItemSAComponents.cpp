/*
 * Draws the daily and weekly task rows, sends their claims to the server and hands out what comes
 * back. Both kinds of rows share the DrawTask and DrawState templates, which rely on rows and
 * tasks having members of the same names. A claim holds its task in the callback, so an answer
 * that finds the row gone or showing another task is still applied. Weekly goods are handed out
 * after the row has shrunk, through mAfterShrink_, and OnDestroy passes that work on if the row
 * goes first. Tasks completed elsewhere reach the rows through the Completed_ messages.
 */
#include "ui/activities/tasks/TaskItemSAComponents.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/Counts.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/tasks/TaskRules.h"
#include "net/backend/BackEndGate.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "ui/activities/tasks/UI_Task_Popup.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kShopTarget = 0;
constexpr int kEndlessTarget = 5;
constexpr int kChestGroupPage = 6;
// Frames that pass between the go-to and the message that scrolls the shop.
constexpr int kShopSettleFrames = 2;
constexpr int kLockedTip = 66;

/// Shrinks the row away and back, then runs what follows.
void ShrinkRow(Component& row, std::function<void()> then) {
    // The callback holds a handle and tests it, since the node may be gone by the time the tween
    // ends.
    const Handle<Node> node(&row.GetNode());
    Tween(&row)
        .Scale(node, 0.f, DailyTaskItemSAComponent::kShrinkSeconds)
        .SetEase(Ease::eInBack)
        .OnComplete([node, then = std::move(then)] {
            // The node is used again for the next draw. Without this it would stay at scale zero
            // and be invisible.
            if (node) node->SetLocalScale(Vec3(1.f));
            // Runs even if the node has gone, so what follows must check its own handles.
            if (then) then();
        });
}

/// The row's buttons for a task: claimed, in progress or done.
template <class Row, class Task>
void DrawState(Row& row, const Task& task) {
    // Exactly one of three states holds. With a goal of 5, a count of 3 is in progress and a count
    // of 5 can be claimed, while the claimed flag overrides the count.
    const bool claimed = task.mGotTag_;
    const bool going = !claimed && task.mAchiveCount_ < task.mGoalCount_;
    // A negative skip index means that the task leads nowhere, so the row shows the not-finished
    // mark in place of the go-to button.
    row.Btn_GoTo.SetActive(going && task.mSkipIndex_ >= 0);
    row.Mark_NotFinished.SetActive(going && task.mSkipIndex_ < 0);
    row.Btn_Claim.SetActive(!claimed && !going);
    row.Text_Completed.SetActive(claimed);
    row.Mask_Completed.SetActive(claimed);
    // A claimed task reads as goal over goal whatever its count: 7 of 5 shows as 5/5. This
    // overwrites the text of DrawTask, so DrawState has to run after it.
    if (claimed)
        row.Text_Progress->SetText(
            Format("{0}/{1}", Counts::CountText(task.mGoalCount_), Counts::CountText(task.mGoalCount_)));
}

template <class Row, class Task>
void DrawTask(Row& row, const Task& task) {
    row.GetNode().SetActive(true);
    row.Text_TaskName->SetText(Format(task.mDescription_(), Counts::CountText(task.mGoalCount_)));
    row.Text_Progress->SetText(
        Format("{0}/{1}", Counts::CountText(task.mAchiveCount_), Counts::CountText(task.mGoalCount_)));
    // A goal of zero gives a full bar and avoids the division. The casts keep the fraction, so 3
    // of 5 gives 0.6, and the cap holds 7 of 5 at 1.
    row.Bar_Progress->SetValue(task.mGoalCount_ > 0 ? std::min(1.f, static_cast<float>(task.mAchiveCount_) /
                                                                        static_cast<float>(task.mGoalCount_))
                                                    : 1.f);
}

// Reports gold and diamonds and passes over every other type; Claim reports those itself.
void TrackWeekReward(const ItemData& item) {
    if (item.mItemType_ == ItemType::eGold) {
        analytics::TrackEvent("weekly_coins", Format("value,{0}", item.mCount_));
    } else if (item.mItemType_ == ItemType::eDiamond) {
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "local_week_task_reward", item.mCount_,
                                                          true, false);
        analytics::TrackEvent("weekly_gems", Format("value,{0}", item.mCount_));
    }
}

void OpenEndless() {
    PlayerProgress& progress = Running<PlayerProgress>();
    if (progress.mAchieveStage_ < UnlockStages::UL_Endless) {
        Running<Tips>().ShowTips(
            Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_Endless)), true);
        return;
    }
    endless_go_to::OpenOrClaimSweep();
}

}  // namespace

void GoToTaskTarget(int target) {
    // A claim of all that is under way holds the task window, its go-to buttons too: what the claim brings is handed
    // out by the window, and a window closed before then would leave it on the server alone.
    if (const auto window = UI_Manager::Find<UI_Task_Popup>(); window && !window->CheckToExit()) return;
    if (target == kEndlessTarget) OpenEndless();
    Manager<GameQueries>().GoToTarget(target);
    UI_Manager::Refresh("Task_CloseTaskPopUp");
    if (target == kShopTarget && Running<PlayerProgress>().mAchieveStage_ > 0) {
        // Started on the current manager and not on a row, because the message above asks the task
        // window to close. The lambda captures nothing, which matters here: the closure is
        // destroyed at the end of this statement, while the coroutine goes on and could not read
        // captures any more.
        facets::CurrentManager().StartRoutine(
            []() -> Routine {
                co_await Frames(kShopSettleFrames);
                UI_Manager::Refresh("UpdateShopUI_ScrollTo", ToText(kChestGroupPage));
            }(),
            "TaskShopScroll");
    }
}

// A daily row.

void DailyTaskItemSAComponent::OnStart() {
    mStarted_ = true;
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    Btn_GoTo->OnClick.Add(this, [this] {
        if (mTaskData) GoToTaskTarget(mTaskData->mSkipIndex_);
    });
    // Each daily row hears the message, and only the one whose task index matches the text reacts.
    // It redraws and shrinks but applies no claim, so the task's data must be up to date before
    // the message is sent.
    UI_Manager::Listen(this, "Completed_Dailytask", [this](std::string_view index) {
        if (!mTaskData || index != ToText(mTaskData->mIndex_)) return;
        InitUI();
        Shrink();
    });
}

void DailyTaskItemSAComponent::InitWithData(std::shared_ptr<DailyTaskData> task) {
    mTaskData = std::move(task);
    if (!mTaskData) return GetNode().SetActive(false);
    InitUI();
}

// Needs a task: the callers make sure that mTaskData is set before they get here.
void DailyTaskItemSAComponent::InitUI() {
    DrawTask(*this, *mTaskData);
    Text_Exp->SetText(Counts::TileCountText(mTaskData->mExp_));
    CheckState();
}

void DailyTaskItemSAComponent::CheckState() {
    if (mTaskData) DrawState(*this, *mTaskData);
}

void DailyTaskItemSAComponent::Claim() {
    if (!mTaskData) return;
    // Without TCP no server is asked. The claim goes through on the device at once, with -1 in
    // place of the total that an answer would bring.
    if (!*SessionFlags::IsUseTcp) return OnClaimed(true, -1);
    // This copy keeps the task alive until the answer comes and lets the callback tell whether the
    // row still shows the same task.
    const auto task = mTaskData;
    PlaneTcpOp::DealDailyTask(task->mDailyTaskType_,
                              [self = Handle<DailyTaskItemSAComponent>(this), task](bool success, int total) {
                                  if (self && self->mTaskData == task) return self->OnClaimed(success, total);
                                  // The row has gone or shows another task: the points the server booked are still the
                                  // player's.
                                  if (success && TaskRules::ApplyDailyClaim(*task, total)) TaskRules::SaveTasks();
                              });
}

void DailyTaskItemSAComponent::OnClaimed(bool success, int total) {
    // Nothing has been changed up to here, so after a failure the task is still unclaimed and its
    // button stays.
    if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
    UI_Manager::Refresh("ExpRewards_Info_Hide");
    // When the claim is not applied, the save, the redraw and the shrink are all skipped. When it
    // is, the new state is saved before anything is drawn.
    if (!TaskRules::ApplyDailyClaim(*mTaskData, total)) return;
    TaskRules::SaveTasks();
    InitUI();
    UI_Manager::Refresh("Task_RefreshDailyTaskInfo");
    Shrink();
}

void DailyTaskItemSAComponent::Shrink() {
    ShrinkRow(*this, {});
}

// A weekly row.

void WeeklyTaskItemSAComponent::OnStart() {
    mStarted_ = true;
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    Btn_GoTo->OnClick.Add(this, [this] {
        if (mTaskData) GoToTaskTarget(mTaskData->mSkipIndex_);
    });
    UI_Manager::Listen(this, "Completed_Weektask", [this](std::string_view index) {
        if (!mTaskData || index != ToText(mTaskData->mIndex_)) return;
        // The claim-all has flagged the task and moved the task of finishing them already.
        InitUI();
        // Reads mAwardList, which InitUI has just filled from the task's awards, so it has to
        // follow that call.
        ReportRewards();
        // The message waits for the end of the shrink, so its listeners do not act while the row
        // is still moving.
        ShrinkRow(*this, [] { UI_Manager::Refresh("Task_CheckAllWeekTaskActOver"); });
    });
}

void WeeklyTaskItemSAComponent::InitWithData(std::shared_ptr<WeekTaskData> task) {
    mTaskData = std::move(task);
    if (!mTaskData) return GetNode().SetActive(false);
    InitUI();
}

void WeeklyTaskItemSAComponent::InitUI() {
    DrawTask(*this, *mTaskData);
    // Gives the cells of the previous draw back first. Without this, each redraw would add another
    // set under RewardRoot.
    PoolStoreAwardItem();
    for (const Reward& reward : mTaskData->mAwardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        // Kept even if no cell can be had for it below, so that ReportRewards still counts it.
        mAwardList.push_back(record);
        if (record->mBaseItemType_ == BaseItemType::eEquipment) {
            if (const auto cell =
                    ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(record))) {
                cell->GetNode().SetParent(RewardRoot, Keep::eLocal);
                mAwardEquipList.push_back(cell);
            }
        } else if (record->mBaseItemType_ == BaseItemType::eItem) {
            if (const auto cell = ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(record))) {
                cell->GetNode().SetParent(RewardRoot, Keep::eLocal);
                mAwardItemList.push_back(cell);
            }
        }
    }
    CheckState();
}

void WeeklyTaskItemSAComponent::CheckState() {
    if (mTaskData) DrawState(*this, *mTaskData);
}

void WeeklyTaskItemSAComponent::PoolStoreAwardItem() {
    // The cells go back to the pool before the lists are cleared, since these handles are how the
    // row reaches them. Handles to cells already gone are skipped.
    for (const auto& cell : mAwardItemList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mAwardEquipList)
        if (cell) cell->PoolStore();
    mAwardItemList.clear();
    mAwardEquipList.clear();
    mAwardList.clear();
}

void WeeklyTaskItemSAComponent::ReportRewards() const {
    for (const auto& record : mAwardList) {
        // The cast yields null for equipment, which is therefore not counted here.
        if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) TrackWeekReward(*item);
    }
}

void WeeklyTaskItemSAComponent::Claim() {
    // Unlike a daily claim, a weekly one has no path on the device alone: with TCP off the button
    // does nothing.
    if (!mTaskData || !*SessionFlags::IsUseTcp) return;
    const auto task = mTaskData;
    PlaneTcpOp::DealWeeklyTask(task->mDailyTaskType_, [self = Handle<WeeklyTaskItemSAComponent>(this), task](
                                                          bool success, const SharedList<WeekTaskInfos>& infos,
                                                          std::shared_ptr<PaymentItems> goods) {
        if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        // Applied and saved before any animation or hand-out, so the claim stands even if the row
        // goes during the shrink.
        const bool advanced = TaskRules::ApplyWeeklyClaim(*task);
        TaskRules::SaveTasks();
        // An answer without goods leaves this list empty, and the hand-out below then falls back
        // on the awards listed in the task.
        SharedList<BaseItemData> rewards =
            goods ? PaymentGranting::TransPaymentItems(*goods) : SharedList<BaseItemData>{};
        // Captures the task and the goods by value and not the row, so it can run after the row
        // has been destroyed.
        const auto finish = [task, rewards, infos] {
            // Granted whether or not the row is still there: the server has booked them.
            SharedList<BaseItemData> shown = rewards;
            if (shown.empty()) {
                for (const Reward& reward : task->mAwardList_)
                    if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count))
                        shown.push_back(std::move(record));
            }
            if (!shown.empty()) {
                // The answer may come after the window has gone.
                Manager<SessionServices>().ShowRewardsAfterLesson(
                    [shown] { Manager<CollectPopUps>().ShowGotItemPop(shown, "gem_Task"); });
                for (const auto& record : shown) {
                    if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) {
                        TrackWeekReward(*item);
                        // TrackWeekReward has dealt with gold and diamonds already. Without this
                        // test a diamond reward would be reported twice to the same analytics.
                        if (item->mItemType_ != ItemType::eGold && item->mItemType_ != ItemType::eDiamond)
                            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_,
                                                                              item->mItemType_ == ItemType::eMoreLife
                                                                                  ? "getmorelife_WeekGift"
                                                                                  : "local_week_task_reward",
                                                                              item->mCount_, true, false);
                    } else if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
                        analytics::EquipmentAdded("local_week_task_reward", piece);
                    }
                }
            }
            // The task book takes a protobuf field, so the shared records are copied into one and
            // null entries are dropped. The refresh message follows only once the book has them.
            google::protobuf::RepeatedPtrField<WeekTaskInfos> field;
            for (const auto& info : infos)
                if (info) *field.Add() = *info;
            Running<TaskBook>().CheckWeekTaskInfos(field);
            UI_Manager::Refresh("Task_RefreshWeekTaskInfo");
        };
        // With the row gone or given to another task there is nothing to shrink, so the goods are
        // handed out at once.
        if (!self || self->mTaskData != task) return finish();
        self->OnClaimed(true, std::move(rewards), advanced);
        UI_Manager::Refresh("Task_SheilEvent");
        // A second claim can be answered while the hand-out of an earlier one still waits for its
        // shrink. The exchange stores the new one and runs the earlier one now; a plain assignment
        // would lose those goods.
        if (const auto earlier = std::exchange(self->mAfterShrink_, finish)) earlier();
        ShrinkRow(*self, [self] {
            if (!self) return;
            // Emptied before it is called, so the hand-out runs once, and OnDestroy finds nothing
            // left to pass on.
            if (const auto then = std::exchange(self->mAfterShrink_, {})) then();
        });
    });
}

void WeeklyTaskItemSAComponent::OnDestroy() {
    // The reward cells are children of the row and would be destroyed with it if they were not
    // given back to the pool here.
    PoolStoreAwardItem();
    if (auto then = std::exchange(mAfterShrink_, {})) BackEndGate::PushActionDelayFrame(std::move(then), 1);
}

void WeeklyTaskItemSAComponent::OnClaimed(bool, SharedList<BaseItemData> rewards, bool) {
    if (!rewards.empty()) mAwardList = std::move(rewards);
    InitUI();
}

REGISTER_CLASS(DailyTaskItemSAComponent, Component);
REGISTER_CLASS(WeeklyTaskItemSAComponent, Component);

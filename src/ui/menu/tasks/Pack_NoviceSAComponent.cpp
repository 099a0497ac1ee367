/*
 * Draws a task of the first week that is done by playing: its progress, its goods and either a
 * claim button, a go-to button or the claimed label. InitUI can run again for another task and
 * refills the cells it already has. The claim itself is inherited; this class supplies the hooks
 * for the label, the button and the extra-life action. The go-to button closes the week's window,
 * and with it this cell, so delayed steps run on the game manager and hold nothing of the cell.
 */
#include "ui/menu/tasks/Pack_NoviceSAComponent.h"

#include <algorithm>

#include "data/items/ItemData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/session/ShopPageIndex.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kWeekWindow = "UI_Novice7Days";
constexpr std::string_view kForge = "UI_Equip_Forge";
constexpr float kOpenDelay = 0.3f;
constexpr float kRoutineDelay = 0.2f;
constexpr int kIllegalZoneActivity = 3;
/// The stage beyond which the illegal zone may be entered from here.
constexpr int kIllegalZoneStage = 4;
constexpr int kLockedEndlessText = 66;

// Matched against the task's mSkipIndex_. A value not listed here gets no further step after
// GoToTarget and the closing of the window.
enum GoToTargets { eShopChests = 0, eEndless = 5, eForge = 6, eForgeToo = 7, eIllegalZone = 8 };

void OpenForgeLater() {
    // The callback captures nothing, so it can run after the cell that asked for it has gone.
    facets::CurrentManager().CallAfter(Seconds(kOpenDelay),
                                       [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(kForge); });
}

/// The zone's map, with the running zone, as the activity map opens it.
void OpenIllegalZone() {
    const auto zone = Running<ActivitySchedule>().GetActivityByActivityIndex(kIllegalZoneActivity);
    // With no such activity to be had the map stays closed, since its window is opened to be
    // filled with one.
    if (!zone) return;
    if (const auto window = UI_Manager::Open<UI_IllegalZone_Main>()) window->InitWithData(zone);
}

}  // namespace

std::string Pack_NoviceSAComponent::TitleText(bool claimed) const {
    // Reads the task unchecked, so callers must have one; InitUI returns early without it.
    const SingleTaskData& task = *mSingleTaskData_;
    const int progress = Running<TaskBook>().GetCompleteCountByTaskType(task.mTaskType_);
    // Progress is capped at the target: with 5 needed, 3 done shows (3/5) and 7 done shows (5/5).
    // A claimed task shows the full count whatever the book says.
    const int shown = claimed ? task.mCompleteCount_ : std::min(task.mCompleteCount_, progress);
    return Format(Localizer::GetPlural(task.mCompleteCount_, task.mName_), task.mCompleteCount_) +
           Format(" ({0}/{1})", shown, task.mCompleteCount_);
}

void Pack_NoviceSAComponent::InitUI() {
    if (!mSingleTaskData_) return;
    const auto& rewards = mSingleTaskData_->mRewardList_;
    for (size_t i = 0; i < mItemNormalList_.size(); ++i) {
        const Handle<ItemNormal>& cell = mItemNormalList_[i];
        if (!cell) continue;
        // The new task has fewer rewards than the last one, so the cell is hidden but kept for the
        // next.
        if (i >= rewards.size()) {
            cell->GetNode().SetActive(false);
            continue;
        }
        const auto item = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(rewards[i].table, rewards[i].row, rewards[i].count));
        if (!item) continue;
        cell->GetNode().SetActive(true);
        cell->InitWithData(item);
        cell->GetNode().SetLocalScale(Vec3(kGoodsScale));
    }
    // Continues where the first loop ran out of cells: with two cells and three rewards, only the
    // third takes a new one. The start is read once, so cells appended below do not shift it.
    for (size_t i = mItemNormalList_.size(); i < rewards.size(); ++i) {
        const auto item = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(rewards[i].table, rewards[i].row, rewards[i].count));
        // Either a missing item or an empty pool result leaves the handle empty, and the reward is
        // then skipped.
        const Handle<ItemNormal> cell = item ? ItemNormal::CreateItemFromPool(item) : nullptr;
        if (!cell) continue;
        cell->GetNode().SetParent(*Gift_Content, Keep::eLocal);
        cell->GetNode().SetLocalScale(Vec3(kGoodsScale));
        mItemNormalList_.push_back(cell);
    }

    // Claimed is settled before progress, and the early return keeps both buttons hidden even
    // though the task also counts as done.
    const bool claimed = IsClaimed();
    Text_Title->SetText(TitleText(claimed));
    Text_P_ActivityNum->Format(mSingleTaskData_->mGetScoreCount_);
    if (claimed) {
        Text_Pack_Novice_Claimed.SetActive(true);
        Btn_Claim.SetActive(false);
        Btn_GoTo.SetActive(false);
        return;
    }
    Text_Pack_Novice_Claimed.SetActive(false);
    const bool done = Running<TaskBook>().GetCompleteCountByTaskType(mSingleTaskData_->mTaskType_) >=
                      mSingleTaskData_->mCompleteCount_;
    // One of the two buttons shows at a time: at 4 of 5 the player is sent to play, at 5 of 5 the
    // claim appears.
    Btn_GoTo.SetActive(!done);
    Btn_Claim.SetActive(done);
}

void Pack_NoviceSAComponent::RefreshUIAndCheckRedPoint() {
    NoviceTaskCell::RefreshUIAndCheckRedPoint();
    // The shared part does not touch the title. Passing true fills the count without waiting for
    // InitUI to run again.
    Text_Title->SetText(TitleText(true));
}

void Pack_NoviceSAComponent::ShowClaimed() {
    // The claim button needs no line here, as the shared refresh hides it just before calling
    // this.
    Btn_GoTo.SetActive(false);
    Text_Pack_Novice_Claimed.SetActive(true);
}

void Pack_NoviceSAComponent::WireButtons() {
    Btn_GoTo->OnClick.Add(this, [this] {
        // GoTo reads the task unchecked, so a tap on an empty cell is stopped here.
        if (mSingleTaskData_) GoTo();
    });
}

std::string Pack_NoviceSAComponent::MoreLifeAction() const {
    // On other days the empty answer makes ReportGoods leave out the separate event. On day 6,
    // task 2 gives "getmorelife_Novice6Day_explore_1".
    if (mChooseDayIndex_ != 6) return {};
    return Format("getmorelife_Novice6Day_explore_{0}", mTaskIndex_ - 1);
}

void Pack_NoviceSAComponent::GoTo() {
    // Target and stage are copied before the window is removed, because the fields may not be read
    // after that.
    const int target = mSingleTaskData_->mSkipIndex_;
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    Manager<GameQueries>().GoToTarget(target);
    // This cell goes with the window, so what follows runs on the game manager.
    UI_Manager::GetInstance()->RemoveWindowByName(kWeekWindow, true);
    switch (target) {
        case eShopChests:
            // While mAchieveStage_ is 0 the scroll is left out, and GoToTarget has been the whole
            // of the jump; the forge below has the same condition.
            if (stage > 0) {
                // The lambda must stay without captures: a coroutine reads them from the lambda
                // object, which is gone by the time the routine resumes.
                facets::CurrentManager().StartRoutine([]() -> Routine {
                    co_await Frames(2);
                    UI_Manager::Refresh("UpdateShopUI_ScrollTo", ToText(ShopPageIndex::PageShopIndex_ChestGroup));
                });
            }
            break;
        case eForge:
        case eForgeToo:
            if (stage > 0) OpenForgeLater();
            break;
        case eIllegalZone:
            // The comparison is strict: stage 4 opens nothing and stage 5 opens the zone.
            if (stage > kIllegalZoneStage) {
                facets::CurrentManager().CallAfter(Seconds(kOpenDelay), [] { OpenIllegalZone(); });
            }
            break;
        case eEndless:
            // Called after the window has been removed, which works because GoToEndless uses no
            // field of the cell.
            GoToEndless();
            break;
        default:
            break;
    }
}

void Pack_NoviceSAComponent::GoToEndless() {
    // Reaching exactly UL_Endless is enough. Below it the player gets a tip naming the stage, in
    // the form ShownStage gives it.
    if (Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_Endless) {
        Running<Tips>().ShowTips(
            Format(Tips::GetShowText(kLockedEndlessText), UnlockStages::ShownStage(UnlockStages::UL_Endless)), true);
        return;
    }
    endless_go_to::OpenOrClaimSweep();
}

Routine Pack_NoviceSAComponent::ShowEquipMergeUI() {
    co_await Seconds(kRoutineDelay);
    UI_Manager::GetInstance()->CreateAndAddWindowByName(kForge);
}

Routine Pack_NoviceSAComponent::ShowIllegalWarZoneUI() {
    co_await Seconds(kRoutineDelay);
    OpenIllegalZone();
}

void Pack_NoviceSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Pack_NoviceSAComponent:]{}", text);
}

void Pack_NoviceSAComponent::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    // The first three views belong to the base class, which has no such method of its own, so they
    // are emptied here as well.
    release(Text_Title);
    release(Gift_Content);
    release(Btn_Claim);
    release(Btn_GoTo);
    release(Text_Pack_Novice_Claimed);
    release(Text_P_ActivityNum);
}

REGISTER_CLASS(Pack_NoviceSAComponent, NoviceTaskCell);

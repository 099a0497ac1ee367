/*
 * Shows a cruise mission in a recycled list cell and runs its count-down. SetData derives the
 * state from the record, and InitUI paints from that state; if the data comes before OnStart, the
 * painting waits for it. Taps and an expired count-down only raise refresh events, so the state
 * changes when SetData is called again.
 */
#include "ui/widgets/cells/DelegateCell.h"

#include "data/tasks/DelegateTaskData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "ui/widgets/items/ItemShow.h"
#include "ui/widgets/kit/CountDownLabel.h"

namespace {
constexpr float kRewardScale = 0.6f;
constexpr int kCountDownFrames = 60;
}  // namespace

void DelegateCell::SetData(std::shared_ptr<DelegateTaskData> task) {
    mData = std::move(task);
    mTaskState = kIdle;
    // Without an end time or without planes the mission stays idle. The end time itself already
    // counts as finished: with EndTime 1000, a clock of 999 gives kCruising and 1000 gives
    // kFinished.
    if (mData->EndTime >= 1 && !mData->PlaneIds.empty())
        mTaskState = Calendar::GetTimeStamp(false) < mData->EndTime ? kCruising : kFinished;
    if (isStart) InitUI();
}

void DelegateCell::OnStart() {
    isStart = true;
    Self->OnClick.Add(this, [this] {
        if (!mData) return;
        // Indexed by mTaskState, so the order must follow TaskState.
        constexpr std::string_view kGroups[] = {"UI_FormationCruise_Delegate", "UI_FormationCruise_About",
                                                "UI_FormationCruise_GetRewards"};
        UI_Manager::Refresh(kGroups[mTaskState], ToText(mData->TaskIndex));
    });
    mDeleteBtn->OnClick.Add(this, [this] {
        if (mData) UI_Manager::Refresh("UI_FormationCruise_Delete", ToText(mData->TaskIndex));
    });
    InitUI();
}

void DelegateCell::InitUI() {
    if (!mData) return;
    const int type = static_cast<int>(mData->mType_);
    for (int i = 0; i < static_cast<int>(mBgObjList.size()); ++i)
        if (mBgObjList[i]) mBgObjList[i]->SetActive(i == type);
    for (int i = 0; i < static_cast<int>(mQualityObjList.size()); ++i)
        if (mQualityObjList[i]) mQualityObjList[i]->SetActive(i == type);
    mTaskName->SetText(mData->mName_());
    // The tiles of the mission shown before go back to the pool first, or they would pile up
    // beside the new ones.
    ClearRewards();
    for (const auto& reward : mData->mShowRewards_) {
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(reward);
        if (!cell) continue;
        cell->GetNode().SetParent(mShowRewardsObj, Keep::eLocal);
        cell->SetClickEnable(false);
        cell->HideCountText(true);
        cell->GetNode().SetLocalScale(Vec3(kRewardScale));
        mRewardsShowList.push_back(cell);
    }
    mDeleteBtn.SetActive(mTaskState == kIdle);
    mDelegateObj.SetActive(mTaskState == kIdle);
    mCruisingObj.SetActive(mTaskState == kCruising);
    mClaimObj.SetActive(mTaskState == kFinished);
    // The formatter takes seconds: 2 hours become 7200.
    mDelegateTime->SetText(Calendar::FormatTimeHMS(mData->mHours_ * 3600));
}

void DelegateCell::Update() {
    // Works on one frame in 60, so the label can show its earlier text for up to 59 frames after a
    // cell is bound.
    if (!mData || mTaskState != kCruising || Time::FrameCount() % kCountDownFrames != 0) return;
    const int64_t left = mData->EndTime - Calendar::GetTimeStamp(false);
    if (left < 1) {
        UI_Manager::Refresh("UI_FormationCruise_RefreshList");
    } else {
        mCruisingTime->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
    }
}

void DelegateCell::ClearRewards() {
    for (const auto& cell : mRewardsShowList)
        if (cell) cell->PoolStore();
    mRewardsShowList.clear();
}

REGISTER_CLASS(DelegateCell, RecycleScrollerCell, mBgObjList, mQualityObjList);
REGISTER_CLASS(DelegateScrollController, Component, scroller, cellTemplate);

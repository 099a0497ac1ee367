/*
 * Runs the rows of the sweep list and the controller that feeds them. A row finds its sweep in
 * Sweeps by a key made from its stage and shows one of three states: ready to start, running or
 * collectable. Update polls a running sweep, while the SweepDataChanged event and Collect bring
 * the row back to CheckSweepData, where the state is chosen. The controller hands stage indexes to
 * recycled rows and gives their names one common font size.
 */
#include "ui/widgets/cells/MopUpLevelCell.h"

#include "data/hangar/PlayerPlaneData.h"
#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/CountDownLabel.h"

namespace {
constexpr int kCollectRefusedTip = 178;
}  // namespace

void MopUpLevelCell::SetData(int stageIndex) {
    mStageIndex = stageIndex;
    // Before OnStart the index is only stored; OnStart then draws it.
    if (stageIndex >= 0 && isStart) {
        InitUI();
        CheckSweepData();
    }
}

void MopUpLevelCell::OnStart() {
    isStart = true;
    if (mStageIndex >= 0) {
        InitUI();
        CheckSweepData();
    }
    Btn_Sweep->OnClick.Add(this, [this] {
        // Taps are ignored while the stage has a sweep on record, running or finished.
        if (mStageIndex < 0 || mSweepData) return;
        UI_Sweep_SelectPlane::Show(SweepType::ST_MainTrace, mStageIndex);
    });
    Btn_Claim->OnClick.Add(this, [this] { Collect(); });
    UI_Manager::Listen(this, "SweepDataChanged", [this] { CheckSweepData(); });
}

void MopUpLevelCell::InitUI() {
    const auto stage = Running<StageCatalogue>().GetStageData(mStageIndex);
    if (!stage) return;
    Text_Name->SetText(stage->mName_());
    stage->GetIcon(ItemLook::Into(Img_Icon));
    Img_BgHard.SetActive(stage->mStageDf_ == StageDifficulty::eHard);
    Img_BgHell.SetActive(stage->mStageDf_ == StageDifficulty::eHell);
}

void MopUpLevelCell::CheckSweepData() {
    // Stage 7 looks up key 107. The key is worked out on each call because a recycled row changes
    // its stage.
    mSweepKey = mStageIndex + kSweepKeyOffset;
    mSweepData = Running<Sweeps>().GetSweepDataByKey(mSweepKey);
    isNeedSweepTime = false;
    if (!mSweepData) {
        Btn_Sweep.SetActive(true);
        Btn_Claim.SetActive(false);
        SweepingObj.SetActive(false);
    } else if (mSweepData->GetIsCompleteSweep()) {
        Btn_Sweep.SetActive(false);
        SweepingObj.SetActive(false);
        Btn_Claim.SetActive(true);
    } else {
        Btn_Sweep.SetActive(false);
        Btn_Claim.SetActive(false);
        SweepingObj.SetActive(true);
        // Lets CheckSweepTime update the clock and the bar; the other two states leave it off.
        isNeedSweepTime = true;
        const auto& planes = Running<Roster>().GetAllPlaneDataDic();
        if (const auto plane = FindOrEmpty(planes, mSweepData->mUsePlaneIndex))
            plane->GetUnLockedIcon(ItemLook::Into(Img_Plane));
    }
}

void MopUpLevelCell::Update() {
    // timeInterval starts at 1.1, so the first Update passes the test at once; after that the
    // clock moves about once a second.
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval = 0.f;
    CheckSweepTime();
}

void MopUpLevelCell::CheckSweepTime() {
    if (!mSweepData || !isNeedSweepTime) return;
    Text_Fill_Num->SetText(Calendar::FormatTimeHMS(std::max(0, mSweepData->GetCompleteTime())));
    SweepProgress->SetValue(mSweepData->GetProgressValue());
    // Once the sweep is finished, CheckSweepData swaps the progress for the claim button and
    // clears the flag, which ends the polling.
    if (mSweepData->GetIsCompleteSweep()) CheckSweepData();
}

void MopUpLevelCell::Collect() {
    // Copied, because the row may be showing another stage, with another mSweepKey, when finish
    // runs.
    const int key = mSweepKey;
    // The reply may come after the row has gone; what it changes is changed all the same.
    const auto finish = [key, row = Handle<MopUpLevelCell>(this)] {
        // Whatever the server says, the sweep is over on this device: the row goes back to offering a new one, and
        // the next login brings back a record that the server still keeps.
        Running<Sweeps>().RemoveSweepData(key);
        // Goes by the row's current stage, so a row reused in the meantime redraws its own state.
        if (row) row->CheckSweepData();
        UI_Manager::Refresh("MopUp_RefreshSweepState");
    };
    if (!*SessionFlags::IsUseTcp) {
        if (mSweepData) {
            // The rewards depend on the plane in the sweep's record, so they are given before
            // finish removes it.
            SweepRewards::GetSweepRewardsByType(SweepType::ST_MainTrace,
                                                static_cast<PlaneType>(mSweepData->mUsePlaneIndex), mStageIndex);
        }
        return finish();
    }
    PlaneTcpOp::GetSweepReward(SweepType::ST_MainTrace, mStageIndex,
                               [finish, stage = mStageIndex](std::optional<SharedList<BaseItemData>> rewards, int exp) {
                                   if (rewards) {
                                       UI_Sweep_Over::Show(SweepType::ST_MainTrace, std::move(*rewards), exp, stage, 1);
                                   } else {
                                       Running<Tips>().ShowTips(kCollectRefusedTip);
                                   }
                                   // Runs after a refusal too, once the result window or the tip
                                   // has been asked for.
                                   finish();
                               });
}

void MopUpLevelScrollController::OnStart() {
    if (scroller) scroller->SetDelegate(this);
}

void MopUpLevelScrollController::SetData(std::shared_ptr<std::vector<int>> stages) {
    _data = std::move(stages);
    // Zero stands for not yet measured, so a new list is measured afresh as its rows are made.
    mNameSize_ = 0.f;
    if (scroller) scroller->ReloadData(0.f);
}

// Measures once per list and keeps the result: a font size of 30 with names that fit at 30, 24 and
// 27 gives 24. While there is no list, or the label has no width yet, it returns 0 and a later row
// tries again.
float MopUpLevelScrollController::NameSize(MopUpLevelCell& model) {
    if (mNameSize_ > 0.f || !_data) return mNameSize_;
    if (!model.Text_Name || model.Text_Name->GetRect().Width() <= 0.f) return 0.f;
    // Every row's name is drawn at the size that the longest of them fits at, so that no one name stands smaller.
    float size = model.Text_Name->FontSize();
    for (const int stageIndex : *_data) {
        if (const auto stage = Running<StageCatalogue>().GetStageData(stageIndex)) {
            size = std::min(size, model.Text_Name->BestFitSizeOf(stage->mName_()));
        }
    }
    mNameSize_ = size;
    return mNameSize_;
}

Handle<RecycleScrollerCell> MopUpLevelScrollController::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const Handle<MopUpLevelCell> cell = list.GetCellView<MopUpLevelCell>(cellTemplate.As<MopUpLevelCell>());
    cell->GetNode().SetName(Format("Cell_{0}", dataIndex));
    cell->SetData((*_data)[dataIndex]);
    // A size of 0 leaves the label's font size as it is.
    if (const float size = NameSize(*cell); size > 0.f) cell->Text_Name->SetFontSize(size);
    return cell;
}

REGISTER_CLASS(MopUpLevelCell, RecycleScrollerCell);
REGISTER_CLASS(MopUpLevelScrollController, Component, scroller, cellTemplate);

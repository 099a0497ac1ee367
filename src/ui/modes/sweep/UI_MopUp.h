#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/stages/StageTypes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class MopUpLevelScrollController;

/// The campaign's stages by difficulty, for sweeping: a tab for each difficulty, open once the whole of it is
/// cleared, the count of finished sweeps on each, and the button that collects every finished one at once. The rows
/// start, follow and collect one stage's sweep each.
class UI_MopUp final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_MopUp";

    void Init() override;
    void ClearUIComponents() override {}

    // For the look and for tests.
    StageDifficulty LockedDifficulty() const { return mCurLockedDf; }
    const std::vector<int>& UnlockIndex() const { return unlockIndex; }
    StageDifficulty ShownDifficulty() const { return mShown_; }
    int FinishedCount(StageDifficulty difficulty) const { return mCounts_[static_cast<int>(difficulty)]; }

private:
    void Update() override;
    void OnDisposed() override;
    void CloseByPlayer();
    void CheckStageData();
    void RefreshListInfo(StageDifficulty difficulty);
    void ShowLockedPanel(StageDifficulty difficulty);
    void OnTab(StageDifficulty difficulty, bool on);
    void CheckSweepState();
    void ClaimedAllSweepRewards();

    StageDifficulty mCurLockedDf = StageDifficulty::eNone;
    StageDifficulty mShown_ = StageDifficulty::eNone;
    std::vector<int> unlockIndex;
    int mLastToggleOn = 0;
    std::string lockedStr;
    float timeInterval = 1.1f;
    int mCounts_[3] = {};

    View<Button> Panel{this, "Panel_Tap"};
    View<MopUpLevelScrollController> MopUp_Popup{this, "MopUp_Popup"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Toggle> Btn_StageSimple{this, "Btn_StageSimple"};
    View<Toggle> Btn_StageHard{this, "Btn_StageHard"};
    View<Toggle> Btn_StageHell{this, "Btn_StageHell"};
    View<Node> Mark_HintNum_StageSimple{this, "Mark_HintNum_StageSimple"};
    View<Node> Mark_HintNum_StageHard{this, "Mark_HintNum_StageHard"};
    View<Node> Mark_HintNum_StageHell{this, "Mark_HintNum_StageHell"};
    View<Text> Text_TMP_Simple{this, "Text_TMP_Simple"};
    View<Text> Text_TMP_Hard{this, "Text_TMP_Hard"};
    View<Text> Text_TMP_Hell{this, "Text_TMP_Hell"};
    View<Button> Btn_ClaimAll_MopUp{this, "Btn_ClaimAll_MopUp"};
    View<Node> Bg_LockLevel_Mask{this, "Bg_LockLevel_Mask"};
    View<Text> Text_LockLevel{this, "Text_LockLevel"};
};

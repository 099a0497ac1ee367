#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/sweep/SweepData.h"

class BaseItemData;
class ItemEquip;
class ItemNormal;

/// The result of a sweep that has been collected. It grants what the sweep brought, counts it towards the daily,
/// weekly and novice tasks, adds the rank experience and counts it up on the bar, with the level-up reward at each
/// level gained, then pops the reward cells in one by one. Every claim of a sweep ends here, and only here is it paid.
class UI_Sweep_Over final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Sweep_Over";
    /// What the time runs at once the player has asked to hurry.
    static constexpr float kFastTimeScale = 3.f;

    /// The opener's call, in the frame that it opens the window. `rewards` are not yet in storage: this window adds
    /// them. `exp` is the rank experience, `level` the stage (campaign) or level (illegal zone), and `sweepCount` how
    /// many sweeps the result covers.
    void InitData(SweepType type, std::vector<std::shared_ptr<BaseItemData>> rewards, int exp, int level,
                  int sweepCount);
    /// Opens the window on "PopUp" and hands it the result; null where it cannot open, and then nothing is granted.
    static Handle<UI_Sweep_Over> Show(SweepType type, std::vector<std::shared_ptr<BaseItemData>> rewards, int exp,
                                      int level, int sweepCount);

    void Init() override;
    void ClearUIComponents() override {}
    /// Once only: the rest of the count-up runs three times as fast.
    void SetUseFastShowMode();

    // For the look and for tests.
    bool CanQuit() const { return mCanQuit_; }
    bool IsFast() const { return mUseFastShowMode_; }
    const std::vector<Handle<ItemNormal>>& ItemCells() const { return mItemList; }
    const std::vector<Handle<ItemEquip>>& EquipCells() const { return mEquipList; }
    int ShownLevel() const { return mRankLevel_; }
    int ShownExp() const { return mCurExp_; }

private:
    void OnDisposed() override;
    void GrantRewards();
    void ShowLevelName();
    void CountTasks();
    void ShowExperience();
    Routine ShowGetExp();
    /// Waits real seconds, or until the player hurries; `finish` then completes what the step was showing.
    Wait WaitForSecondsOrMonitorSkipStat(float seconds, std::function<void()> finish = {});

    SweepType mSweepType_ = SweepType::ST_none;
    int mLevel_ = 0;
    std::vector<std::shared_ptr<BaseItemData>> mRewards_;
    bool mHasRewards_ = false;
    int mExpCount_ = 0;
    int mSweepCount = 1;

    int mCurExp_ = 0;
    int mRankLevel_ = 1;
    int mRankExp_ = 0;
    std::vector<Handle<ItemNormal>> mItemList;
    std::vector<Handle<ItemEquip>> mEquipList;
    bool mCanQuit_ = false;
    bool mUseFastShowMode_ = false;

    View<Button> Panel_CanTap{this, "Panel_CanTap"};
    View<Text> Text_Sweep_LevelName{this, "Text_Sweep_LevelName"};
    View<Node> Text_Sweep_MopUp{this, "Text_Sweep_MopUp"};
    View<Slider> LevelExp_FillArea{this, "LevelExp_FillArea"};
    View<Text> Text_TMP_LevelExp{this, "Text_TMP_LevelExp"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Node> Title{this, "Title"};
    View<Node> Content_Nromal{this, "Content_Nromal"};
    View<Button> Btn_Ok{this, "Btn_Ok"};
};

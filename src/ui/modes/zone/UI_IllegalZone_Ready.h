/*
 * Declares the entry window for one level, which joins three sources: the activity, row and slot
 * given by InitWithData, the entry counts, and the zone's sweep record. The buttons follow from
 * these on each refresh, so the window itself keeps little more than label templates, prices and
 * the countdown's timer.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/modes/activity/ActivityEnter.h"

class Activity;
class ItemNormal;
class SweepData;

/// The entry of one level of the illegal zone: its name, the best points, the rewards it shows, the entries left,
/// the start buttons (free, with energy, or for gems), and the sweep with its countdown.
class UI_IllegalZone_Ready final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_IllegalZone_Ready";
    /// The prompt's stage for the zone's downloads.
    static constexpr int kPromptStage = 2000;
    /// From the payment to the curtain, in game seconds.
    static constexpr float kWaitToBattleSeconds = 0.2f;

    // Takes the level's row in the activity table as id and its slot on the map, from 0, as index.
    // It only stores them, so it must be called before Init, which does the drawing.
    void InitWithData(std::shared_ptr<Activity> activity, int id, int index);
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override;

    bool IsEntering() const { return mEnter_.IsPending(); }

private:
    void Update() override;
    void OnDisposed() override;
    void InitUI();
    void RefreshUI();
    void Enter(bool useGems);
    void OnBuyWithGems();
    void OnSweep();
    void OnClaimSweep();
    void WriteCountdown();
    bool IsCleared() const;

    std::shared_ptr<Activity> mActivityData;
    // Used for table data such as rewards and picture; -1 until InitWithData sets it.
    int mAcID = -1;
    // Used for progress: the cleared count, the best points and the level number shown, which is
    // one higher.
    int mIndex = 0;
    // Filled by InitUI and handed back to the pool in OnDisposed.
    std::vector<Handle<ItemNormal>> mDropList;
    std::string mRemainNumberFormatStr_;
    std::string mRemainBuyNumberFormatStr_;
    std::string mLevelNameStr_;
    std::string mSweepStr_;
    // Fetched again by each RefreshUI; null while the zone has no sweep.
    std::shared_ptr<SweepData> mSweepData_;
    // True only while an unfinished sweep is shown.
    bool mIsNeedSweepTime_ = false;
    // Starts above 1, so the first tick of a countdown comes without a second's wait.
    float timeInterval = 1.1f;
    int mStamina_ = 0;
    bool mEnergy_ = false;
    // Carries out the entry that Enter asks for, and tells IsEntering whether one is pending.
    ActivityEnter mEnter_{*this};

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_LevelName{this, "Text_LevelName"};
    View<Text> Score{this, "Score"};
    View<Image> Bg_Activity{this, "Bg_Activity/Picture"};
    View<Node> ActivityReward_ItemList{this, "ActivityReward_ItemList"};
    View<Button> Btn_Activity_Start{this, "Btn_Activity_Start"};
    View<Button> Btn_Energy_Start{this, "Btn_Energy_Start"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Button> Btn_Activity_Buy_Gem{this, "Btn_Activity_Buy_Gem"};
    View<Text> Text_Buy{this, "Text_Buy"};
    View<Button> Btn_Sweep{this, "Btn_Sweep"};
    View<Node> Bg_Lock{this, "Bg_Lock"};
    View<Button> Btn_Sweep_ClaimReward{this, "Btn_Sweep_ClaimReward"};
    View<Slider> Sweep_Countdown{this, "Sweep_Countdown"};
    View<Text> Text_Sweep_Countdown{this, "Text_Sweep_Countdown"};
    View<Text> Text_Atitvity_PlayTime{this, "Text_Atitvity_PlayTime"};
    View<Text> Text_Atitvity_CanBuyTime{this, "Text_Atitvity_CanBuyTime"};
    View<Button> Vip_Bubble{this, "Vip_Bubble"};
};

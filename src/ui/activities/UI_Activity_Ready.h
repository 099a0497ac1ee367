#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/RankType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/sweep/SweepData.h"
#include "ui/modes/activity/ActivityEnter.h"

class Activity;
class ItemNormal;

/// The ready screen of a timed activity that has no window of its own: its title, background and rewards, the free
/// and bought entries left, the stamina it costs, the player's place on its board, and a sweep under way. From here
/// the player starts the battle, buys an entry, starts or collects a sweep and opens the board.
class UI_Activity_Ready final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Activity_Ready";
    /// From the payment to the curtain, in game seconds.
    static constexpr float kWaitToBattleSeconds = 1.f;

    /// Right after the window is made.
    void InitWith(std::shared_ptr<Activity> activity);
    void Init() override;
    void Refresh();
    void RefreshRank();
    void CheckSweepTime();

    static RankType GetRankTypeByActivityID(int id);
    /// The sweep of an activity: only the annihilation, the chase and the boss rush have one.
    static SweepType SweepTypeOf(int id, SweepType fallback);
    static void DoDotLogic(int id);

    const std::shared_ptr<Activity>& CurrentActivity() const { return mActivity; }
    int StaminaCost() const { return mStaminaCost_; }

private:
    void Start(bool useGems);
    void BuyEntry();
    void OpenSweep();
    void ClaimSweep();
    void OpenExpedition();
    void Update() override;
    void OnDisposed() override;

    std::shared_ptr<Activity> mActivity;
    std::vector<Handle<ItemNormal>> mDropList;
    std::string mRemainNumberFormatStr_;
    std::string mRemainBuyNumberFormatStr_;
    SweepType mSweepType_ = SweepType::ST_none;
    std::shared_ptr<SweepData> mSweepData_;
    bool mIsNeedSweepTime_ = false;
    std::string mSweepStr_;
    float timeInterval = 1.1f;
    bool mUseEnergy_ = false;
    int mStaminaCost_ = 0;
    ActivityEnter mEnter_{*this};

    View<Text> Text_LevelName{this, "Text_LevelName"};
    View<Image> Bg_Activity{this, "Bg_Activity"};
    View<Node> ActivityReward_ItemList{this, "ActivityReward_ItemList"};
    View<Node> RewardEntry{this, "RewardEntry"};
    View<Text> Text_Atitvity_PlayTime{this, "Text_Atitvity_PlayTime"};
    View<Text> Text_Atitvity_CanBuyTime{this, "Text_Atitvity_CanBuyTime"};
    View<Text> Text_Activity_EndTime{this, "Text_Activity_EndTime"};
    View<Button> Btn_Activity_Start{this, "Btn_Activity_Start"};
    View<Button> Btn_Energy_Start{this, "Btn_Energy_Start"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Button> Btn_Activity_Buy{this, "Btn_Activity_Buy"};
    View<Button> Btn_Activity_Buy_Gem{this, "Btn_Activity_Buy_Gem"};
    View<Text> Text_Buy{this, "Text_Buy"};
    View<Button> Btn_Sweep{this, "Btn_Sweep"};
    View<Node> Bg_Lock{this, "Bg_Lock"};
    View<Button> Btn_Sweep_ClaimReward{this, "Btn_Sweep_ClaimReward"};
    View<Slider> Sweep_Countdown{this, "Sweep_Countdown"};
    View<Text> Text_Sweep_Countdown{this, "Text_Sweep_Countdown"};
    View<Node> Vip_Bubble{this, "Vip_Bubble"};
    View<Node> Title_RankInfo{this, "Title_RankInfo"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Text> Text_RankNum{this, "Text_RankNum"};
    View<Text> Score{this, "Score"};
    View<Button> Btn_Leaderboard{this, "Btn_Leaderboard"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

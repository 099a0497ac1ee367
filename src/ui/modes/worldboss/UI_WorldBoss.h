#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/modes/activity/ActivityEnter.h"

class Activity;
class Panel_RedeemSAComponent;
class Panel_Redeem_MoreSAComponent;

/// The world boss's window: the boss of the week, whose health drains as the fight's time runs out, the time left,
/// the entries left, the player's place and best damage, the start buttons, the board, the rules and the coin shop.
/// The fight ends a day before the activity, which leaves the shop alone for its last day.
class UI_WorldBoss final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_WorldBoss";
    /// From the payment to the curtain, in game seconds.
    static constexpr float kWaitToBattleSeconds = 1.f;
    static constexpr int kEndedText = 75;

    /// Binds the window to the activity and draws it; the opener calls it before the window starts.
    void OnInit(std::shared_ptr<Activity> activity);
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override;

    bool IsBossDown() const { return mBossDown_; }
    bool IsEndActivity() const { return isEndActivity_; }

private:
    void Update() override;
    void OnDisposed() override;
    void RefreshUI();
    void UpdateUI();
    void RefreshRank();
    void Enter(bool useGems);
    void OnBuyWithGems();
    void OnBack();
    void ShowBoss(bool alive);
    void SetButtonsInteractable(bool interactable);

    std::shared_ptr<Activity> _activity;
    int _consumeStaminaCount = 0;
    std::string _bossEndTimeStr;
    std::string _playTimeStr;
    std::string _buyTimeStr;
    std::vector<Handle<Node>> _BossObjList;
    std::vector<Handle<Node>> _BossDeathObjList;
    int _WorldBossIndex = 0;
    float mTimeInterval = 1.f;
    bool isEndActivity_ = false;
    bool mBossDown_ = false;
    bool mBound_ = false;
    ActivityEnter mEnter_{*this};

    View<Node> TopObj{this, "TopObj"};
    View<Node> Bosses{this, "Bosses"};
    View<Node> BossesDown{this, "BossesDown"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Button> Btn_OverRedeem{this, "Btn_OverRedeem"};
    View<Node> Mark_Hint_Redeem{this, "Mark_Hint_Redeem"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_Energy_Start{this, "Btn_Energy_Start"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Button> Btn_BuyTime{this, "Btn_BuyTime"};
    View<Button> Btn_BuyTime_Gem{this, "Btn_BuyTime_Gem"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Slider> BossHP_FillArea{this, "BossHP_FillArea"};
    View<Text> Text_BossHpNum{this, "Text_BossHpNum"};
    View<Text> Text_TotalDamage_Num{this, "Text_TotalDamage_Num"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
    View<Button> Btn_Leaderboard{this, "Btn_Leaderboard"};
    View<Text> Text_Atitvity_PlayTime{this, "Text_Atitvity_PlayTime"};
    View<Text> Text_Atitvity_CanBuyTime{this, "Text_Atitvity_CanBuyTime"};
    View<Text> Text_Atitvity_Over{this, "Text_Atitvity_Over"};
    View<Node> Panel_Rule{this, "Panel_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Panel_RedeemSAComponent> Panel_Redeem{this, "Panel_Redeem"};
    View<Panel_Redeem_MoreSAComponent> Panel_Redeem_More{this, "Panel_Redeem_More"};
};

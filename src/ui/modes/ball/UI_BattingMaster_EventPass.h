#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BattlePassESController;
class HitBallBattlePassConfig;

/// The ball activity's pass: the season, the level reached, the score still needed and its bar, the time left, the
/// reward rows of both tracks, the claim of everything reached, and the purchase of the paid track.
class UI_BattingMaster_EventPass final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_BattingMaster_EventPass";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The highest reached reward index with anything left to claim, or -1.
    static int TargetRow();
    /// The bar's fill: the score against the next threshold, as the ball's own window draws it, so that the two show
    /// the same progress. Past the last threshold it is full.
    static float BarValue(int shown, int next);

    /// What the store's successful purchase of the paid track does.
    static void OnTrackBought();

private:
    void Update() override;
    void OnDisposed() override;
    void RefreshClaimAll();
    void RefreshToken();
    void UpdateTime();
    void BuyToken();
    Routine JumpToTarget();

    View<Text> Text_Event_Name{this, "Text_Event_Name"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_ScoreTips{this, "Text_TMP_ScoreTips"};
    View<Slider> EventPass_Level_FillArea{this, "EventPass_Level_FillArea"};
    /// The frame's own close button.
    View<Button> Btn_Back{this, "Btn_Close"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Node> Btn_ClaimAll_Dis{this, "Btn_ClaimAll_Dis"};
    View<Button> Btn_BuyToken{this, "Btn_BuyToken"};
    View<Text> Text_TMP_MedalPrice{this, "Text_TMP_MedalPrice"};
    View<Node> Text_TMP_Holder{this, "Text_TMP_Holder"};
    View<BattlePassESController> Reward_ItemList{this, "Reward_ItemList"};

    std::string Text_Event_NameStr_;
    std::string Text_Event_TimeStr_;
    std::shared_ptr<HitBallBattlePassConfig> mHitBallBattlePassConfig_;
};

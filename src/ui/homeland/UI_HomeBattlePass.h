#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BattlePassHMController;
class HLBattlePassConfig;
class RewardItems;

/// The homeland's pass: the season, the level reached, the points still needed and the bar, the time left, a row for
/// each level with its free and its special reward, the claim of all that is reached, the purchase of the pass or the
/// mark that it is held, and a tip that points down the list to the next featured special reward.
class UI_HomeBattlePass final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_HomeBattlePass";
    /// One level's row, along the list.
    static constexpr float kRowSize = 195.f;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The bar's fill between the last threshold reached and the next; full when they are the same.
    static float BarValue(int score, int previous, int next);

    /// The featured levels that the tip may still advertise, and the level it shows (-1 while hidden).
    const std::vector<int>& ShowList() const { return mShowList_; }
    int LastShowIndex() const { return mLastShowIndex_; }
    bool TipShown() const;
    /// Places the tip for the list's scroll position, as each scroll does.
    void PlaceTip();
    void OnTipClicked();

private:
    void Update() override;
    void OnDisposed() override;
    void RefreshClaimAll();
    void RefreshToken();
    void RefreshTime();
    void BuildShowList();
    void SetUpTip();
    void ShowTipFor(int level, size_t position);
    /// The list opens at the first level reached that has something to claim, else at the level being played for.
    int OpeningRow() const;
    void OpenAtPlayersLevel();
    /// The length of the list's view that its rows take.
    float ViewLength() const;
    void BuyToken();

    View<Button> Btn_Back{this, "Btn_Close"};
    View<Text> Text_Event_Name{this, "Text_Event_Name"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_BeatPlatform{this, "Text_TMP_BeatPlatform"};
    View<Slider> EventPass_Level_FillArea{this, "EventPass_Level_FillArea"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Node> Btn_ClaimAll_Dis{this, "Btn_ClaimAll_Dis"};
    View<Button> Btn_BuyToken{this, "Btn_BuyToken"};
    View<Text> Text_TMP_MedalPrice{this, "Text_TMP_MedalPrice"};
    View<Node> Text_TMP_Holder{this, "Text_TMP_Holder"};
    View<BattlePassHMController> Reward_ItemList{this, "Reward_ItemList"};
    View<Button> EventPass_Tips{this, "EventPass_Tips"};
    View<Text> Text_Tip_Level{this, "EventPass_Tips/Text_Tip_Level"};
    View<Text> Text_Tip_Num{this, "EventPass_Tips/Text_Tip_Num"};
    View<Image> Tip_Icon{this, "EventPass_Tips/Tip_Icon"};
    View<Image> Tip_SkillIcon{this, "EventPass_Tips/Tip_SkillIcon"};
    View<Image> Tip_Back{this, "EventPass_Tips/Tip_Back"};
    View<Node> Tip_Platform{this, "EventPass_Tips/Tip_Platform"};

    std::shared_ptr<HLBattlePassConfig> mHLBattlePassConfig_;
    std::string Text_Event_TimeStr_;
    std::string Text_Event_NameStr_;
    std::string mStr_;
    std::vector<int> mShowList_;
    SharedList<RewardItems> mShowDataList_;
    Handle<Node> mScrollRect_;
    int mLastShowIndex_ = -1;
    float mOffset = 0.15f;
    float mLastPosY_ = 0.f;
    bool mIsFirst_ = true;
    int mScreenOffset_ = 0;
    bool mIsLongScreen_ = false;
    bool mIsShowLessFiveItem_ = false;
    bool mFollowing_ = false;
    bool mOpeningDue_ = false;
    std::shared_ptr<Sprite> mOriginSp_;
};

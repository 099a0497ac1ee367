#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class RewardItems;
class ItemShow;

/// One tier of the spending ladder: its threshold in the store's currency and its goods.
struct PayRewardData {
    /// The threshold of the table of all players' tiers, rounded to cents.
    void Init(int index, const RewardItems& rewardData, float rate);
    /// The same from the new players' table.
    void InitNewUser(int index, const RewardItems& rewardData, float rate);

    int mIndex_ = 0;
    float mPrice_ = 0.f;
    SharedList<BaseItemData> mAwardList_;
};

/// A tier of the ladder: its chest, threshold and goods, and its claim.
class Bg_TotalPay_UnclaimedSAComponent final : public Component {
public:
    /// Before the cell first shows.
    void InitWithData(PayRewardData data) { mData = std::move(data); }
    /// Redraws the state; `act` plays the chest's opening.
    void RefreshStatus(bool act);
    void ShowLog(const std::string& content) const;

    std::optional<PayRewardData> mData;
    std::vector<Handle<ItemShow>> mRewardItems;

    View<Node> SrcType{this, "."};
    View<Node> Bg_TotalPay_Claim{this, "Bg_TotalPay_Claim"};
    View<Text> Text_Chest_PayNum{this, "Text_Chest_PayNum"};
    View<Node> RewardList{this, "RewardList"};
    View<Node> Text_Claimed{this, "Text_Claimed"};
    View<Button> Btn_Unclaimed{this, "Btn_Unclaimed"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Bg_TotalPay_Claimed{this, "Bg_TotalPay_Claimed"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void Claim();
};

/// The older form of the spending tiers: every tier in one list beside a bar that fills with the player's total.
class UI_OfferGift_TotalPay final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_TotalPay";

    void Init() override;
    void Update() override;
    void ShowLog(const std::string& content) const;
    /// The bar's part of one tier: 70 for the first, then by the goods of the tier before it.
    static float SegmentHeight(int position, int previousAwards);

    std::vector<PayRewardData> mPayRewardDataList;
    std::vector<float> mSegments;
    bool isRuleAct = false;
    std::string mTimeStr;
    int64_t mEndTime = 0;
    float mTimeInterval = 1.f;

    View<Node> Panel_TotalPay_Main{this, "Panel_TotalPay_Main"};
    View<Node> TitleGroup{this, "TitleGroup"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_Title_TotalPayNum{this, "Text_Title_TotalPayNum"};
    View<Node> Text_Desc{this, "Text_Desc"};
    View<Text> Text_TotalPay_NextNum{this, "Text_TotalPay_NextNum"};
    View<Text> Text_TimeRemaining{this, "Text_TimeRemaining"};
    View<Node> TotalPay_GiftList{this, "TotalPay_GiftList"};
    View<Slider> Slider_TotalPay{this, "Slider_TotalPay"};
    View<Node> Bg_TotalPay_Unclaimed{this, "Bg_TotalPay_Unclaimed"};
    View<Node> EmptyItem{this, "EmptyItem"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<UI_EventExtend> Panel_TotalPay_Rule{this, "Panel_TotalPay_Rule"};
    View<CanvasGroup> RuleGroup{this, "Panel_TotalPay_Rule"};
    View<Node> Popup_Rule{this, "Popup_Rule"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};

private:
    void OnDisposed() override;
    void ToggleRule();
    void Back();
    void RedrawCountdown();
};

#pragma once

#include <memory>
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
#include "ui/rewards/RewardIconCells.h"
#include "ui/widgets/commerce/RewardIcons.h"

class ScrollRectScaleCenter;

/// The spending tiers one at a time: a page for each tier, centred as the player swipes, with the goods that it
/// gives and how much is still to pay for it, or its claim.
class UI_OfferGift_TotalPay_New final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_TotalPay_New";
    enum class PopType { eRule = 0, eNone = 1 };

    /// A tier: its place, its threshold in the store's currency and its goods.
    struct TotalPayRewardData {
        int mIndex_ = 0;
        float mPrice_ = 0.f;
        SharedList<BaseItemData> mAwardList_;
    };

    void Init() override;
    void Update() override;
    void ClearUIComponents() override;
    void ShowLog(const std::string& content) const;

    /// Moves to the first tier that is not reached or not claimed; with all of them claimed, stays.
    void MoveToFirstOpen();
    void MoveTo(int index);
    void RedrawArrows();
    void ToggleRule();
    void GoToBuy();
    void Back();

    int mIndex_ = 0;
    std::vector<TotalPayRewardData> mTotalPayRewardDataList;
    std::vector<Handle<Node>> mCells;
    std::string mTimeStr;
    int64_t mEndTime = 0;
    float mTimeInterval = 1.f;
    PopType ActType = PopType::eNone;

    View<Node> Panel_TotalPay_New_Main{this, "Panel_TotalPay_New_Main"};
    View<Node> TotalPayTitleGroup{this, "TotalPayTitleGroup"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<ScrollRectScaleCenter> Reward_ScrollView{this, "Reward_ScrollView"};
    View<Node> ItemImg{this, "ItemImg"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Text> Text_Title_TotalPayNum{this, "Text_Title_TotalPayNum"};
    View<Text> Text_TimeRemaining{this, "Text_TimeRemaining"};
    View<Button> Btn_GotoBuy{this, "Btn_GotoBuy"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Text> Text_TMP_PlayerLevel{this, "Text_TMP_PlayerLevel"};
    View<UI_EventExtend> Panel_TotalPay_New_Rule{this, "Panel_TotalPay_New_Rule"};
    View<CanvasGroup> RuleGroup{this, "Panel_TotalPay_New_Rule"};
    View<Node> Popup_Rule{this, "Popup_Rule"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Node> Text_Desc_cn{this, "Text_Desc_cn"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};

private:
    void OnDisposed() override;
    bool OfferFirstPayGift();
    void RedrawCountdown();
};

/// One tier's page: its title, its first good large and the others small, and what is still to pay or its claim.
class ItemImgSAComponent final : public Component {
public:
    using TotalPayRewardData = UI_OfferGift_TotalPay_New::TotalPayRewardData;

    void InitUI(int index, const TotalPayRewardData& payRewardData);
    /// Shows the claimed mark in place of the claim.
    void ShowClaimed();
    void SendAnnouncement(std::string content) {}
    void ShowLog(const std::string& content) const;

    TotalPayRewardData mData;

    View<Node> SrcType{this, "."};
    View<Key_ItemSAComponent> Key_Item{this, "Key_Item"};
    View<Bg_General_ItemSAComponent> Bg_General_Item{this, "Bg_General_Item"};
    View<Text> Text_Stage_Title{this, "Text_Stage_Title"};
    View<Text> Text_NeedBuyNum{this, "Text_NeedBuyNum"};
    View<Slider> Slider_NeedBuy{this, "Slider_NeedBuy"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_Received{this, "Btn_Received"};

private:
    void Claim();

    std::string mTitleFormat_;
    std::string mNeedFormat_;
};

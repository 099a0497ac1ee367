#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;
class ItemData;

/// The come-back gift of the discount card, offered by the play page to a paying player who returns after a long
/// absence. Its only way out is the claim.
class UI_LoyaltyCard final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_LoyaltyCard";
    static constexpr int kComeBackGems = 1500;

    void Init() override;
    void ShowLog(const std::string& content) const;

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Node> Text_Desc_5_CN{this, "Text_Desc_5_CN"};
    View<Node> Text_Desc_6_CN{this, "Text_Desc_6_CN"};
    View<Node> Btn_Close{this, "Btn_Close"};
    View<Node> Btn_Buy{this, "Btn_Buy"};
    View<Node> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Node> Text_Price{this, "Text_Price"};
    View<Button> Btn_Free{this, "Btn_Free"};
    View<Node> Text_EndTime{this, "Text_EndTime"};

private:
    void OnDisposed() override;
    void Claim();
};

/// The discount card as one page of the events hub: its price and purchase, or its free come-back form, and the
/// time left of a card held.
class LoyaltyCard_ExSAComponent final : public Component {
public:
    static constexpr int kComeBackGems = 300;

    /// Before the page first shows.
    void SetComeBackTag() { mComeBackTag = true; }
    void Refresh();
    void ShowLog(const std::string& content) const;

    bool mComeBackTag = false;
    std::string mRemainingFormatStr_;

    View<Node> SrcType{this, "."};
    View<Node> Text_Desc_5_CN{this, "Text_Desc_5_CN"};
    View<Node> Text_Desc_6_CN{this, "Text_Desc_6_CN"};
    View<Button> Btn_Buy_re_1{this, "Btn_Buy_re_1"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price_re_0{this, "Text_Price_re_0"};
    View<Button> Btn_Free{this, "Btn_Free"};
    View<Text> Text_EndTime{this, "Text_EndTime"};
    View<Node> Btn_Buy_LoyaltyCard_Renew{this, "Btn_Buy_LoyaltyCard_Renew"};
    View<Node> Text_LoyaltyCard_Renew{this, "Text_LoyaltyCard_Renew"};

private:
    void OnStart() override;
    void Buy();

    std::shared_ptr<ChargePointInfo> mChargeInfo_;
};

/// The loyalty cards' tab of the events hub, with its red dot.
class LoyaltyCard_ItemSAComponent final : public Component {
public:
    /// Shows or hides the tab and its dot together.
    void IsShowButton(bool isShow);
    void Redraw();
    void ShowLog(const std::string& content) const;

    /// The whole tab, so that a hidden one leaves no gap in the strip.
    View<Node> SrcType{this, "."};
    View<Node> Bg_Unlocked_re_3{this, "Bg_Unlocked_re_3"};
    View<Node> Bg_Locked_re_3{this, "Bg_Locked_re_3"};
    View<Node> Icon_re_3{this, "Icon_re_3"};
    View<Node> Red_Dot_re_3{this, "Red_Dot_re_3"};
    View<Node> Text_LoyaltyCard{this, "Text_LoyaltyCard"};

private:
    void OnStart() override;
};

/// The loyalty card's buy button of the shop page, which that page keeps hidden.
class Btn_BuyLoyaltyCardSAComponent final : public Component {
public:
    void ShowLog(const std::string& content) const;

    View<Node> SrcType{this, "."};
    View<Node> imgIcon{this, "imgIcon"};
    View<Node> Text_TMP_Price{this, "Text_TMP_Price"};
    View<Node> Text_LoyaltyCard_View{this, "Text_LoyaltyCard_View"};
    View<Node> Text_EndTime{this, "Text_EndTime"};
};

/// The same button of the gem shortage shop, also kept hidden.
class Btn_BuyLoyaltyCard_LackShopSAComponent final : public Component {
public:
    void ShowLog(const std::string& content) const;

    View<Node> SrcType{this, "."};
    View<Node> imgIcon{this, "imgIcon"};
    View<Node> Text_TMP_Price{this, "Text_TMP_Price"};
    View<Node> Text_LoyaltyCard_View{this, "Text_LoyaltyCard_View"};
    View<Node> Text_EndTime{this, "Text_EndTime"};
};

/// The two month cards side by side, each a panel that flips between its front and its back at a tap, with its
/// price, or its bought mark and the time left. The events hub's page sells the current cards, and their discounted
/// offers while the player holds a coupon; the window sells the older ones.
class MonthCardPair : public Component {
public:
    enum class Side { eFront = 0, eBack = 1 };

    /// Flips one card unless its last flip still runs; true when it flipped.
    bool Flip(bool honour);
    /// Both cards' state, as the once-a-second redraw draws them.
    void Redraw();
    void SetUp(bool pageForm);
    void Tick();

    bool mPageForm = true;
    std::shared_ptr<ChargePointInfo> mDistinguishedChargeInfo;
    std::shared_ptr<ChargePointInfo> mNormalChargeInfo;
    std::shared_ptr<ChargePointInfo> mHonourDiscountChargeInfo;
    std::shared_ptr<ChargePointInfo> mNormalDiscountChargeInfo;
    std::shared_ptr<ItemData> mHonorCardDiscountItem_;
    std::shared_ptr<ItemData> mDiscountCardDiscountItem_;
    std::string mRemainigFormatText;
    int mNormalPageIndex = 0;
    int mDistinguishedPageIndex = 0;
    float mInterval = 1.1f;

    View<UI_EventExtend> ProControl{this, "ProControl"};
    View<Animator> LoyaltyCard_Pro{this, "LoyaltyCard_Pro"};
    View<Button> Btn_Buy_Pro{this, "Btn_Buy_Pro"};
    View<Text> Text_OriginalPrice_Pro{this, "Text_OriginalPrice_Pro"};
    View<Text> Text_Price_Pro{this, "Text_Price_Pro"};
    View<Node> Buy1_2{this, "Buy1_2"};
    View<Button> Btn_Buy_Pro1_2{this, "Btn_Buy_Pro1_2"};
    View<Text> Text_Price_Pro1_2{this, "Text_Price_Pro1_2"};
    View<Node> Bought_Pro{this, "Bought_Pro"};
    View<Text> Text_RemainingTime_ProFront{this, "Text_RemainingTime_ProFront"};
    View<Text> Text_RemainingTime_ProBack{this, "Text_RemainingTime_ProBack"};
    View<Node> Tutorial_Finger_up{this, "Tutorial_Finger_up"};
    View<UI_EventExtend> LitControl{this, "LitControl"};
    View<Animator> LoyaltyCard_Lit{this, "LoyaltyCard_Lit"};
    View<Button> Btn_Buy_Lit{this, "Btn_Buy_Lit"};
    View<Text> Text_OriginalPrice_Lit{this, "Text_OriginalPrice_Lit"};
    View<Text> Text_Price_Lit{this, "Text_Price_Lit"};
    View<Node> Buy1_3{this, "Buy1_3"};
    View<Button> Btn_Buy_Lit1_3{this, "Btn_Buy_Lit1_3"};
    View<Text> Text_Price_Lit1_3{this, "Text_Price_Lit1_3"};
    View<Node> Bought_Lit{this, "Bought_Lit"};
    View<Text> Text_RemainingTime_LitFront{this, "Text_RemainingTime_LitFront"};
    View<Text> Text_RemainingTime_LitBack{this, "Text_RemainingTime_LitBack"};

protected:
    void Update() override;

private:
    void RedrawCard(bool honour);
    void Buy(const std::shared_ptr<ChargePointInfo>& product, int gems);
};

/// The page form, in the events hub under the loyalty cards' tab.
class LoyaltyCard_CN_ExSAComponent final : public MonthCardPair {
public:
    void ShowLog(const std::string& content) const;

    View<Button> Btn_LoyaltyCard_CN_Ex_Restore{this, "Btn_LoyaltyCard_CN_Ex_Restore"};
    View<UI_EventExtend> LoyaltyCard_CN_Ex_Rule{this, "LoyaltyCard_CN_Ex_Rule"};

private:
    void OnStart() override;
};

/// The window form, with the older cards and a way back.
class UI_LoyaltyCard_CN final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_LoyaltyCard_CN";

    void Init() override;
    void ShowLog(const std::string& content) const;
    Handle<MonthCardPair> Cards() const { return GetComponent<MonthCardPair>(); }

    View<Button> Btn_Back{this, "Btn_Back"};

private:
    void OnDisposed() override;
    void Back();
};

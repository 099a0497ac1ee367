#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;

/// The medal subscriptions, silver and gold: which one the player holds, their prices, the change from silver to
/// gold, and the terms. The store's purchase road grants; this only starts the purchase and redraws on its result.
/// The window and the events hub's page share these steps.
class VipMedals : public Component {
public:
    void SetCallBack(std::function<void()> eac, std::function<void()> vac) {
        exitAc = std::move(eac);
        vipAc = std::move(vac);
    }
    /// Shows the blocks of the player's medal, and fills the prices.
    void CheckMedalInfo();
    Handle<Node> PrivilegeList() const;
    /// The opening steps that the window and the page share.
    void SetUp();

    std::shared_ptr<ChargePointInfo> silverChargeInfo;
    std::shared_ptr<ChargePointInfo> goldChargeInfo;
    std::function<void()> exitAc;
    std::function<void()> vipAc;
    bool mNeedShowPauseUIWhenLoseFocusBak_ = false;
    float tTime = 10.f;

    View<Node> Bg_SilverMedal{this, "Bg_SilverMedal"};
    View<Node> Text_SilverMedal_P1{this, "Text_SilverMedal_P1"};
    View<Node> Text_SilverSubscribed{this, "Text_SilverSubscribed"};
    View<Button> Btn_SubSilver{this, "Btn_SubSilver"};
    View<Text> Text_Price_Silver{this, "Text_Price_Silver"};
    View<Button> Btn_SubTrial{this, "Btn_SubTrial"};
    View<Text> Text_TrialDesc{this, "Text_TrialDesc"};
    View<Node> Bg_GoldMedal{this, "Bg_GoldMedal"};
    View<Node> Text_GoldMedal_P2{this, "Text_GoldMedal_P2"};
    View<Node> Text_GoldSubscribed{this, "Text_GoldSubscribed"};
    View<Button> Btn_SubGold{this, "Btn_SubGold"};
    View<Text> Text_Price_Gold{this, "Text_Price_Gold"};
    View<Button> Btn_UpgradeGold{this, "Btn_UpgradeGold"};
    View<Node> Bg_VipMedal{this, "Bg_VipMedal"};
    View<Node> Text_Vip_P2{this, "Text_Vip_P2"};
    View<Button> Btn_SubVip{this, "Btn_SubVip"};
    View<Text> Text_Price_Vip{this, "Text_Price_Vip"};
    View<Node> Text_VipSubscribed{this, "Text_VipSubscribed"};
    View<Text> Text_Terms_Content{this, "Text_Terms_Content"};
    View<Node> Text_Terms_Content_iOS{this, "Text_Terms_Content_iOS"};
    View<Button> Btn_Term{this, "Btn_Term"};
    View<Button> Btn_Policy{this, "Btn_Policy"};
    View<Node> Btn_Restore{this, "Btn_Restore"};

protected:
    /// Puts back what the opening changed.
    void TearDown();
    void Update() override;
    void ShowLog(std::string_view owner, const std::string& content) const;

private:
    void OnPaymentResult(const std::string& payId);
    void Buy(const std::shared_ptr<ChargePointInfo>& product, bool indicator);
    void Upgrade();

    bool mFilled_ = false;
};

/// The medal subscriptions as a pop-up, from the play page's VIP button.
class UI_Vip final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Vip";

    void Init() override;
    void ClearUIComponents() override;
    void SetCallBack(std::function<void()> eac, std::function<void()> vac);
    void CheckMedalInfo();
    void ShowLog(const std::string& content) const;
    /// The medal views and steps, on the window's own node.
    Handle<VipMedals> Medals() const;

    View<Button> Btn_Back{this, "Btn_Back"};

private:
    void OnDisposed() override;
    void Leave();
};

/// The same subscriptions as a page of the events hub.
class Vip_ExSAComponent final : public VipMedals {
public:
    void ShowLog(const std::string& content) const;

    View<Node> SrcType{this, "."};
    View<Button> Btn_Buy_Vip_Renew{this, "Btn_Buy_Vip_Renew"};
    View<Node> Text_Vip_Renew{this, "Text_Vip_Renew"};
    View<Node> Text_EndTime{this, "Text_EndTime"};

private:
    void OnStart() override;
    void OnDestroy() override;
};

/// The hub's tab of the subscriptions page; it hides itself, and the page opens from elsewhere.
class Vip_ItemSAComponent final : public Component {
public:
    void ShowLog(const std::string& content) const;

    View<Node> SrcType{this, "."};
    View<Node> Bg_Unlocked_re_2{this, "Bg_Unlocked_re_2"};
    View<Node> Bg_Locked_re_2{this, "Bg_Locked_re_2"};
    View<Node> Icon_re_2{this, "Icon_re_2"};
    View<Node> Red_Dot_re_2{this, "Red_Dot_re_2"};
    View<Node> Text_Vip{this, "Text_Vip"};

private:
    void OnStart() override;
};

/// Offers the subscriptions to a player who would rather not watch videos.
class UI_Vip_RemoveVideo final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Vip_RemoveVideo";

    void Init() override;
    void SetCallBack(std::function<void()> eac, std::function<void()> vac) {
        exitAc = std::move(eac);
        vipAc = std::move(vac);
    }
    void ExitWindow();
    void ShowLog(const std::string& content) const;

    std::function<void()> exitAc;
    std::function<void()> vipAc;

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Vip{this, "Btn_Vip"};
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void OnDisposed() override;
    void CloseRoad();
};

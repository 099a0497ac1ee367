#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;
class HLBattlePassConfig;

/// Sells the homeland's pass for the running season: its price, the season's time left, and the store purchase. The
/// server books the pass when it delivers the store's order; the pass's request then only tells the window so.
class UI_Home_BuyToken final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_BuyToken";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// What a successful purchase of the pass runs instead of the purchase flow's default; the buy button runs it
    /// again once that purchase is made.
    static void OnPassBought();

private:
    void Update() override;
    void OnDisposed() override;
    void RefreshTime();
    void Buy();

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Token{this, "Btn_Token"};
    View<Text> Text_Price{this, "Btn_Token/Text_Price"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};

    std::shared_ptr<HLBattlePassConfig> mHLBattlePassConfig_;
    std::shared_ptr<ChargePointInfo> mChargePoint_;
    std::string Text_Event_TimeStr_;
    /// The server has delivered the purchase made here, and the pass's answer has not come.
    bool mPaid_ = false;
};

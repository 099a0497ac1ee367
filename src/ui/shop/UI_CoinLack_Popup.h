#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/kit/PriceButton.h"

/// Sells, for gems, exactly the gold that an action lacks, and then lets that action go on. The price is the gold
/// over 160, rounded down: a need under 160 gold is given for nothing.
class UI_CoinLack_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_CoinLack_Popup";

    /// Wires the buttons; the amount comes from the other form.
    void Init() override;
    /// `successCallback` runs once the gold is there; a close without buying never runs it.
    void Init(int needCount, std::function<void()> successCallback);
    /// The gems that `needCount` gold costs.
    static int PriceOf(int needCount, int hangEarning = kHangEarning);
    int Price() const { return mDiamondCount_; }
    void ShowLog(std::string_view text) const;

private:
    static constexpr int kHangEarning = 10;

    void OnDisposed() override;
    void CloseWindow();
    void Buy();
    void Redraw();

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<PriceButton> Price_Button{this, "Btn_Buy"};
    View<Text> Text_GemNum{this, "Btn_Buy/Content/Text_Price"};

    int mGoldCount_ = 0;
    int mDiamondCount_ = 0;
    int mHangEarning_ = kHangEarning;
    std::function<void()> mSuccessCallback_;
};

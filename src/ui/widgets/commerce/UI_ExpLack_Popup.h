#pragma once

#include <functional>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/kit/PriceButton.h"

/// Sells, for gems, the battle experience that an item of the battle's shop still lacks. The price of a point is the
/// stage's own in the campaign's modes, and 10 elsewhere.
class UI_ExpLack_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_ExpLack_Popup";

    /// `callback` buys the item once the experience is there.
    void InitWithData(int count, std::function<void()> callback);
    void Init() override;
    /// Gems for one point of experience.
    int PricePerPoint() const { return mCostBaseDiamondV_; }
    void ShowLog(std::string_view text) const;

private:
    void OnDisposed() override;
    void ShowPrice();
    void CloseWindow();
    void Buy();
    void OnBought();
    int TotalPrice() const { return mCount * mCostBaseDiamondV_; }

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<PriceButton> Price{this, "Btn_Buy"};
    View<Text> Text_GemNum{this, "Content/Text_Price"};

    int mCount = 0;
    std::function<void()> mCallBack;
    int mCostBaseDiamondV_ = 10;
};

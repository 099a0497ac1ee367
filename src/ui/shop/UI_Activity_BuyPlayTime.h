#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/kit/PriceButton.h"

class Activity;

/// Asks whether one more entry of a limited mode is worth its gems. It only checks that the gems are there and then
/// tells its caller yes: the caller buys the entry. Closing it any other way tells the caller nothing.
class UI_Activity_BuyPlayTime final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Activity_BuyPlayTime";

    void Init() override;
    /// An activity's entry, at the activity's price.
    void InitByActivity(std::shared_ptr<Activity> activity, std::function<void(bool)> sure);
    /// An endless run, at the price given.
    void InitByEndless(int gemCost, std::function<void(bool)> sure);

    int GemCost() const { return mGemCost; }

private:
    void OnDisposed() override;
    void Offer(int gemCost, int entriesLeft, std::function<void(bool)> sure);
    void Redraw();
    void Buy();
    void CloseWindow();

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_BuyPlayTime{this, "Btn_BuyPlayTime"};
    View<PriceButton> Price_Button{this, "Btn_BuyPlayTime"};
    View<Text> Text_GemNum{this, "Btn_BuyPlayTime/Content/Text_Price"};
    View<Text> Text_Content_3{this, "Text_Content_3"};

    int mGemCost = 0;
    std::shared_ptr<Activity> mActivity_;
    std::function<void(bool)> buySure;
    int mEntriesLeft_ = 0;
};

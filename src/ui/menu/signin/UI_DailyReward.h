#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// The week's sign-in as a window of its own, which signs and opens its chests on the device. Its board is the
/// sign-in page's, on its panel.
class UI_DailyReward final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_DailyReward";

    void Init() override;
    void ShowLog(std::string_view text) const;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void OnDisposed() override;
    void CloseWindow();
};

#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks before leaving a running battle. The battle is paused while it is open; quitting settles it as lost.
class UI_Tips_QuitStage final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_QuitStage";

    void Init() override;

private:
    void OnDisposed() override;
    static void QuitBattle();
    static void QuitExpedition();

    View<Button> Btn_Quit{this, "Btn_Quit"};
    View<Button> Btn_Continue{this, "Btn_Continue"};
    bool NeedShowPauseUIWhenLoseFocusBak_ = false;
};

#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks whether the player means to leave the game, when the back key is pressed on the main menu.
class UI_Tips_ExitGame final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_ExitGame";

    void Init() override;
    void ShowLog(std::string_view text) const;

private:
    void OnDisposed() override;
    void Continue();
    void Exit();

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Exit{this, "Btn_Exit"};
    View<Button> Btn_Continue{this, "Btn_Continue"};
};

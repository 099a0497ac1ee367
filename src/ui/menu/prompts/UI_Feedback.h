#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// Takes a short feedback text, and thanks the player for it. The text goes nowhere.
class UI_Feedback final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Feedback";

    void Init() override;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<InputField> InputField{this, "InputField"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};

private:
    void OnDisposed() override;
    void CloseWindow();
    /// Send takes a tap, and looks so, only once there is a text.
    void ShowCanSend(bool canSend);
};

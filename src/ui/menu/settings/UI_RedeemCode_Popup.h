#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "framework/windows/UI_WindowBase.h"

/// Takes a gift code from the player and asks the server for its goods. Granted goods show in the got-items pop-up,
/// which adds them to storage, and this window closes with the settings it was opened from; a refused code keeps the
/// window open with the typed text, for the player to correct.
class UI_RedeemCode_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_RedeemCode_Popup";

    /// Any text that is not empty: the server decides whether it is a code.
    static bool IsValidCDKey(const std::string& text) { return !text.empty(); }

    void Init() override;

    View<Node> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<InputField> InputField_{this, "InputField"};
    View<Button> Btn_Claim{this, "Btn_Claim"};

private:
    void OnDisposed() override;
    void CloseWindow();
    void Claim();
};

#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks before the platform account is switched: from the sign-in screen of the splash, or from the settings page.
/// Its confirm button runs the switch and closes the window; the close button and the back key only close it.
class UI_SwitchLogin_Notice final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_SwitchLogin_Notice";

    void Init() override;
    /// Chooses the text for where the notice comes from and sets what the confirm button does.
    void SetConfirmCallBack(bool fromSplash, std::function<void()> confirm);

private:
    void OnDisposed() override;
    void CloseWindow();

    View<Node> Text_Splash{this, "Text_Splash"};
    View<Node> Text_Setting{this, "Text_Setting"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks before signing out of the platform; yes signs out, saves and starts again at the splash.
class UI_Tips_ReLogin_CN final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_ReLogin_CN";

    void Init() override;

private:
    void OnDisposed() override;
    void Dismiss();
    static Routine GoSplash();

    View<Button> Btn_Yes{this, "Btn_Yes"};
    View<Button> Btn_No{this, "Btn_No"};
};

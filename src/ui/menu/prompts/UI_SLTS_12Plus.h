#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// The age rating, 12 and over, with the login limits for young players when asked for. Its openers wait until it
/// is gone; the template's own close control closes it.
class UI_SLTS_12Plus final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_SLTS_12Plus";

    void ShowLimitInfo() { showLimitLogin = true; }
    void Init() override;

    bool showLimitLogin = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Background{this, "Background"};
    View<Node> Background_Limit{this, "Background_Limit"};
    View<Node> Background_Limit_1{this, "Background_Limit_1"};
    View<Node> Background_Limit_2{this, "Background_Limit_2"};
};

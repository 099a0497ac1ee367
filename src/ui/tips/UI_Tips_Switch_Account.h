#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Says that the account is in use elsewhere. The game stands still until it is confirmed.
class UI_Tips_Switch_Account final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_Switch_Account";

    void Init() override;

private:
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

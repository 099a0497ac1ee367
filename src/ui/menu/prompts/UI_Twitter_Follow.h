#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// Invites the player to follow the game's page on the social network. Following copies the player id, for the reward
/// code that the page hands out.
class UI_Twitter_Follow final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Twitter_Follow";

    void Init() override;

    View<UI_EventExtend> Popup{this, "Popup"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Follow{this, "Btn_Follow"};

private:
    void OnDisposed() override;
};

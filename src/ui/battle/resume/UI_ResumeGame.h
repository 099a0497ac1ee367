#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Offers to go on with a battle that the game was closed in. Confirming enters the stage with the server again and
/// starts the battle from its save; cancelling drops the save.
class UI_ResumeGame final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ResumeGame";

    void Init() override;
    void Update() override;

private:
    void OnDisposed() override;
    void SetControlsEnabled(bool enabled);
    void Cancel(bool tellServer);
    void Confirm();
    void Resume();

    View<Node> Panel{this, "Panel"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    bool mClosing_ = false;
};

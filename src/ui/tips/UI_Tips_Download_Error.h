#pragma once

#include <functional>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// Says that a download failed, and offers to try again. The opener sets both actions; the window never clears them.
class UI_Tips_Download_Error final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_Download_Error";

    static inline std::function<void()> CancelAction;
    static inline std::function<void()> ComfirmAction;

    /// Opens the window with both buttons only closing it, and ends once either is pressed. Without the window it
    /// ends at once, so the caller's retry still happens.
    static Routine UntilAnswered();

    void Init() override;
    void ExitWindow();

private:
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
};

/*
 * Runs the window's two buttons and lets a routine wait for either. A button copies its static
 * action, closes the window and then runs the copy.
 */
#include "ui/tips/UI_Tips_Download_Error.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void UI_Tips_Download_Error::Init() {
    Btn_Cancel->OnClick.Add(this, [this] {
        // A copy: the action may open a window that sets it anew.
        const auto action = CancelAction;
        ExitWindow();
        if (action) action();
    });
    Btn_Confirm->OnClick.Add(this, [this] {
        const auto action = ComfirmAction;
        ExitWindow();
        if (action) action();
    });
}

Routine UI_Tips_Download_Error::UntilAnswered() {
    // Shared, because the static actions keep the flag after this routine has ended.
    const auto answered = std::make_shared<bool>(false);
    CancelAction = [answered] { *answered = true; };
    ComfirmAction = [answered] { *answered = true; };
    const auto manager = UI_Manager::GetInstance();
    const auto window = manager ? manager->CreateAndAddWindowByName(NAME, UILayer::kPopUp) : nullptr;
    if (!window) Log::Warning("The download error window cannot open");
    // A window that could not open is null here, so the wait ends without an answer.
    co_await Until([answered, window] { return *answered || !window; });
}

void UI_Tips_Download_Error::ExitWindow() {
    StopAllRoutines();
    if (const auto manager = UI_Manager::GetInstance()) manager->RemoveWindowByObj(GetNode(), true);
}

REGISTER_CLASS(UI_Tips_Download_Error, UI_WindowBase);

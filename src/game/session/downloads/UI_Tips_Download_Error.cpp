/*
 * Wires the two buttons of the download error window: each closes the window first and then runs
 * its action, if one is set.
 */
#include "game/session/downloads/UI_Tips_Download_Error.h"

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
        // Copied before closing, so the call does not depend on the member afterwards.
        const auto action = ComfirmAction;
        ExitWindow();
        if (action) action();
    });
}

void UI_Tips_Download_Error::ExitWindow() {
    StopAllRoutines();
    if (const auto manager = UI_Manager::GetInstance()) manager->RemoveWindowByObj(GetNode(), true);
}

REGISTER_CLASS(UI_Tips_Download_Error, UI_WindowBase);

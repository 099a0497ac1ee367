/*
 * Wires a yes-or-no window whose three ways out, confirm, close button and back key, meet in
 * CloseWindow; SetConfirmCallBack may be called again to give the confirm button a new task.
 */
#include "ui/boot/UI_SwitchLogin_Notice.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_SwitchLogin_Notice::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    const Handle<UI_SwitchLogin_Notice> self(this);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self] {
        if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
        if (self) self->CloseWindow();
    });
}

void UI_SwitchLogin_Notice::SetConfirmCallBack(bool fromSplash, std::function<void()> confirm) {
    Text_Splash->SetActive(fromSplash);
    Text_Setting->SetActive(!fromSplash);
    // The earlier task is dropped first, or one tap would run both.
    Btn_Confirm->OnClick.Clear();
    Btn_Confirm->OnClick.Add(this, std::move(confirm));
    Btn_Confirm->OnClick.Add(this, [this] { CloseWindow(); });
}

void UI_SwitchLogin_Notice::CloseWindow() {
    // A window without a UI_Window component has no RunOutAction to play and is closed directly.
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_SwitchLogin_Notice::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SwitchLogin_Notice, UI_WindowBase);

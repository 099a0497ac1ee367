/*
 * Runs a window that takes a text, lets the send button act only while that text is not empty, and
 * answers a send with a tip before removing itself. The close button, a tap on the panel and the
 * back key share one way out, CloseWindow, which also clears the battle's click flag.
 */
#include "ui/menu/prompts/UI_Feedback.h"

#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kThanksTip = 46;

}  // namespace

void UI_Feedback::Init() {
    // The send button is always there, so that a player sees how the text goes; it takes a tap once there is one.
    ShowCanSend(false);
    InputField->OnValueChanged.Add(this, [this](const std::string& text) { ShowCanSend(!text.empty()); });
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    Btn_Confirm->OnClick.Add(this, [this] {
        // Tested again at the tap, so an empty text gets no thanks even if the button should still
        // react.
        if (InputField->GetText().empty()) return;
        Running<Tips>().ShowTips(kThanksTip);
        UI_Manager::GetInstance()->RemoveWindowByName(NAME);
    });
}

void UI_Feedback::ShowCanSend(bool canSend) {
    Btn_Confirm->SetInteractable(canSend);
    button_look::ShowCanAct(Btn_Confirm->GetNode(), canSend);
}

void UI_Feedback::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Feedback::OnDisposed() {
    // The back-key handler captures this window, so it is unregistered before the base class
    // disposes of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Feedback, UI_WindowBase);

/*
 * Sends the wired calls in their order when a click is accepted, then fires OnClick.
 */
#include "engine/ui/controls/Button.h"

#include "engine/core/data/Register.h"

namespace engine {

void Button::Click() {
    for (const MethodCall& call : mCalls_) {
        // An earlier call may destroy the button, and the later ones are then left out.
        if (IsAlive()) Guarded("a button's call", [&] { call.SendFrom(GetNode()); });
    }
    OnClick();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Click();
}

}  // namespace engine

REGISTER_CLASS(engine::Button, Selectable, mCalls_);

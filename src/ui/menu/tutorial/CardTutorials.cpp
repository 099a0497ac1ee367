/*
 * Shows explanation cards that all live the same way: Init registers the window for the back key
 * and wires its button, the button closes it, and OnDisposed unregisters it. The cards keep no
 * flag of having been seen, so whoever opens them decides how often they appear.
 */
#include "ui/menu/tutorial/CardTutorials.h"

#include "engine/core/data/Register.h"
#include "game/state/PlayerProgress.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

void Register(Component& window) {
    BackKeyControl::GetInstance()->registUIWindow(Handle(&window.GetNode()), nullptr);
}

void Unregister(Component& window) {
    // The instance may already be gone when a card is disposed of, hence the test.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&window.GetNode()));
}

}  // namespace

void UI_Tutorial_Forge::Init() {
    Register(*this);
    Btn_Confirm->OnClick.Add(this, [this] { Close(); });
}

void UI_Tutorial_Forge::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_Upgrade::Init() {
    Register(*this);
    Btn_Confirm->OnClick.Add(this, [this] { Close(); });
}

void UI_Tutorial_Upgrade::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_Equipment_Quality::Init() {
    Register(*this);
    Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
}

void UI_Tutorial_Equipment_Quality::Confirm() {
    // An event is sent only at stage 1 or 2; at any other stage the card just closes.
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    if (stage == 2) KeloSdk::Instance().TrackVelkEvent("Funnel_click_equipintroduce_1", "");
    if (stage == 1) KeloSdk::Instance().TrackVelkEvent("Funnel_click_equipintroduce_2", "");
    Close();
}

void UI_Tutorial_Equipment_Quality::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_UniqueSkill::Init() {
    Register(*this);
    Tutorial_UniqueSkill->SetRealTime(true);
    // Only the alpha changes: the panel becomes opaque and keeps its own colour.
    Panel->SetColor(Panel->GetColor().WithAlpha(1.f));
    mButton_->OnClick.Add(this, [this] { Close(); });
}

void UI_Tutorial_UniqueSkill::OnDisposed() {
    Unregister(*this);
}

REGISTER_CLASS(UI_Tutorial_Forge, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_Upgrade, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_Equipment_Quality, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_UniqueSkill, UI_WindowBase);

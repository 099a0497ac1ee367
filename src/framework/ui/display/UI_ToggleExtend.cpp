/*
 * Subscribes to the toggle at creation and applies its current state at the start, so the node
 * need not wait for a change.
 */
#include "framework/ui/display/UI_ToggleExtend.h"

#include "engine/core/data/Register.h"

void UI_ToggleExtend::OnCreate() {
    if (mToggle_) mToggle_->OnValueChanged.Add(this, [this](bool on) { ToggleValueChanged(on); });
}

void UI_ToggleExtend::OnStart() {
    if (mToggle_) ToggleValueChanged(mToggle_->IsOn());
}

REGISTER_CLASS(UI_ToggleExtend, Component, mToggle_, mSaveCheck_);

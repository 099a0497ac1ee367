/*
 * Flips its state on an accepted click and shows it with two marks. Changes go through Set, which
 * consults the group before it updates the marks and fires the event. Only a running toggle joins
 * its group.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/data/Register.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    LeaveGroup();
    mGroup_ = group;
    if (IsRunning()) JoinGroup();
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) SetOn(!mOn_);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowValue();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (!mGroup_ && GetNode().Parent()) mGroup_ = GetNode().Parent()->GetComponent<ToggleGroup>();
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    if (mOn_ == on) return;
    mOn_ = on;
    if (mGroup_ && IsRunning()) {
        // The state has already changed here, so Current() finds nothing if this was the last one
        // on, and it goes back on.
        if (!mGroup_->AllowsSwitchOff() && !mGroup_->Current()) mOn_ = true;
        // The others go off, and fire, before this one fires. They may, because Current() already
        // finds this one.
        if (mOn_) mGroup_->TurnOffAllBut(this, notify);
    }
    ShowValue();
    if (notify) OnValueChanged(mOn_);
}

void Toggle::JoinGroup() {
    if (!mGroup_) return;
    mGroup_->mMembers_.emplace_back(this);
    // A toggle that joins while on wins over the one that was on before.
    if (mOn_) mGroup_->TurnOffAllBut(this, true);
}

void Toggle::LeaveGroup() {
    if (mGroup_) std::erase(mGroup_->mMembers_, Handle(this));
}

void Toggle::ShowValue() {
    if (mOnMark_) mOnMark_->SetActive(mOn_);
    if (mOffMark_) mOffMark_->SetActive(!mOn_);
}

}  // namespace engine

REGISTER_CLASS(engine::Toggle, Selectable, mOn_, mGroup_, mOnMark_, mOffMark_);

/*
 * Finds the member that is on and turns members off through Toggle::Set, which in turn asks the
 * group for leave.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include "engine/core/data/Register.h"
#include "engine/ui/controls/Toggle.h"

namespace engine {

Handle<Toggle> ToggleGroup::Current() const {
    for (const Handle<Toggle>& member : mMembers_) {
        if (member && member->IsOn()) return member;
    }
    return {};
}

void ToggleGroup::SetAllOff() {
    // Without this leave, the last toggle on would turn itself back on in Toggle::Set.
    const bool allowed = std::exchange(mAllowSwitchOff_, true);
    TurnOffAllBut(nullptr, true);
    mAllowSwitchOff_ = allowed;
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool notify) {
    // A copy, since listeners may add or remove members.
    for (const Handle<Toggle>& member : std::vector(mMembers_)) {
        // A null kept matches no member, so all are asked to go off.
        if (member && member.Get() != kept) member->Set(false, notify);
    }
}

}  // namespace engine

REGISTER_CLASS(engine::ToggleGroup, Widget, mAllowSwitchOff_);

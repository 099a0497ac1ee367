/*
 * Keeps the member list behind the mutual exclusion: a null or repeated box is not added, and a
 * box that reports itself on joins if needed before the other live members are set to false.
 */
#include "framework/ui/checkbox/UI_CheckBoxGroup.h"

#include "engine/core/data/Register.h"

void UI_CheckBoxGroup::RegisterToggle(Handle<UI_CheckBox> cb) {
    if (cb && !IsCheckBoxRegisted(cb)) m_CheckBoxes.push_back(cb);
}

bool UI_CheckBoxGroup::IsCheckBoxRegisted(Handle<UI_CheckBox> cb) const {
    return std::ranges::find(m_CheckBoxes, cb) != m_CheckBoxes.end();
}

void UI_CheckBoxGroup::NotifyToggleOn(Handle<UI_CheckBox> cb) {
    RegisterToggle(cb);
    // A copy, since listeners may show or hide members.
    for (const Handle<UI_CheckBox>& member : std::vector(m_CheckBoxes)) {
        if (member && member != cb) member->Set(false);
    }
}

void UI_CheckBoxGroup::SetAllTogglesOff() {
    const bool allowed = std::exchange(m_AllowSwitchOff, true);
    // Null joins nothing and equals no live member, so this sweep unchecks them all.
    NotifyToggleOn(nullptr);
    m_AllowSwitchOff = allowed;
}

REGISTER_CLASS(UI_CheckBoxGroup, Widget, m_AllowSwitchOff);

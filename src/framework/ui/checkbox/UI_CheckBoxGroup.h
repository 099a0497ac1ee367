#pragma once

#include <ranges>
#include <vector>

#include "framework/ui/checkbox/UI_CheckBox.h"

/// Keeps its check boxes mutually exclusive, unless it allows switching off. Boxes are members while they are enabled.
class UI_CheckBoxGroup final : public Widget {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void allowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    void RegisterToggle(Handle<UI_CheckBox> cb);
    void UnregisterToggle(Handle<UI_CheckBox> cb) { std::erase(m_CheckBoxes, cb); }
    bool IsCheckBoxRegisted(Handle<UI_CheckBox> cb) const;
    bool ValidateToggleIsInGroup(Handle<UI_CheckBox> cb) const { return cb && IsCheckBoxRegisted(cb); }

    /// Makes the box a member, and unchecks all others.
    void NotifyToggleOn(Handle<UI_CheckBox> cb);
    void SetAllTogglesOff();
    bool AnyTogglesOn() const { return std::ranges::any_of(m_CheckBoxes, IsChecked); }
    /// A view of the checked members.
    auto ActiveToggles() const { return m_CheckBoxes | std::views::filter(IsChecked); }

private:
    friend Reflect<UI_CheckBoxGroup>;

    static bool IsChecked(const Handle<UI_CheckBox>& cb) { return cb && cb->isChecked(); }

    bool m_AllowSwitchOff = false;
    /// In the order of joining.
    std::vector<Handle<UI_CheckBox>> m_CheckBoxes;
};

#pragma once

#include "engine/core/scene/Event.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class ToggleGroup;

/// A control that a tap turns on or off.
class Toggle : public Selectable, public ClickHandler {
public:
    /// A tap on the toggle that its group keeps on fires this again, with true.
    Event<bool> OnValueChanged;

    bool IsOn() const { return mOn_; }
    void SetOn(bool on) { Set(on, true); }
    /// Fires no event, here or in the group.
    void SetOnSilently(bool on) { Set(on, false); }

    /// The group on its parent unless another is set.
    Handle<ToggleGroup> Group() const { return mGroup_; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend Reflect<Toggle>;
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void JoinGroup();
    void LeaveGroup();
    void ShowValue();

    bool mOn_ = false;
    Handle<ToggleGroup> mGroup_;
    /// Active only while the toggle is on, and only while it is off.
    Handle<Node> mOnMark_;
    Handle<Node> mOffMark_;
};

}  // namespace engine

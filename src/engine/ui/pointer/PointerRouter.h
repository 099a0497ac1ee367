#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/ui/pointer/PointerEvent.h"

namespace engine {

struct Touch;

/// Turns each frame's input into pointer events.
class PointerRouter final : public System {
public:
    /// The pixels that a press must move to become a drag.
    static constexpr float kDragThreshold = 10.f;

    PointerRouter() : System(Phase::ePointer) {}

    /// The first node from this one upwards that takes presses or clicks.
    static Handle<Node> PressTargetOf(Handle<Node> hit);

    void Step() override;
    /// What was under that finger in this frame.
    bool IsOverWidget(int fingerId) const;

    bool enabled = true;

private:
    struct Press {
        PointerEvent event;
        Handle<Node> pressed;
        Handle<Node> dragged;
    };

    void Follow(const Touch& touch);
    void FollowSecondaryButton();
    void Begin(PointerEvent event);
    void Move(Press& press);
    void End(int pointerId, bool mayClick);
    void Hover(const PointerEvent& event);
    void TurnWheel(PointerEvent event);

    std::map<int, Press> mPresses_;
    std::vector<int> mFingersOverWidgets_;
    /// The node under the first pointer, then its ancestors.
    std::vector<Handle<Node>> mHovered_;
};

}  // namespace engine

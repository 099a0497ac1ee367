#pragma once

#include "engine/ui/pointer/PointerEvent.h"

namespace engine {

/// Questions about what lies under the pointer. The events themselves are sent each frame, before the updates.
class Pointers {
public:
    /// The node of the topmost graphic that takes the pointer at that screen point.
    static Handle<Node> HitTest(Vec2 screenPoint);
    /// The node that a tap there would click.
    static Handle<Node> ClickTarget(Vec2 screenPoint);
    /// A screen point at which a tap lands on the node or below it, its centre if possible; nothing if the node is
    /// hidden, off the screen or wholly covered.
    static std::optional<Vec2> FindReachablePoint(const Node& node);

    /// Whether that touch is on a graphic, also in the frame in which it ends.
    static bool IsOverWidget(int fingerId);
    /// The same for the first finger, or else the mouse.
    static bool IsOverWidget();

    /// The switch for all pointer events; Input still reports the touches. Presses under way end without a click.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

}  // namespace engine

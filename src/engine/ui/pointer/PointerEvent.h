#pragma once

#include "engine/core/scene/Node.h"

namespace engine {

enum class PointerButton { ePrimary, eSecondary };

/// What a finger or the mouse is doing. Positions are screen pixels from the bottom left.
struct PointerEvent {
    /// The finger's id; negative for a mouse whose primary button is not the cause.
    int pointerId = 0;
    PointerButton button = PointerButton::ePrimary;
    Vec2 position{0.f};
    /// The movement in this frame.
    Vec2 delta{0.f};
    Vec2 pressPosition{0.f};
    /// Notches, for a wheel event.
    Vec2 wheel{0.f};
    /// The node of the graphic under the pointer.
    Handle<Node> hit;
    bool dragging = false;

    bool IsPrimary() const { return button == PointerButton::ePrimary; }
};

// A component takes pointer events by deriving from these. An event goes to the first node, from the graphic that was
// hit upwards, that has a running component to take it, and there to every such component. Presses and
// clicks count as one kind in that search.

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) {}
    /// Follows every press: on release, wherever that is, or when a drag of another node takes over.
    virtual void OnPointerUp(const PointerEvent& event) {}

protected:
    ~PressHandler() = default;
};

class ClickHandler {
public:
    /// Pressed and released on this node, with no drag between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~ClickHandler() = default;
};

/// These go to the hit node and to all its ancestors.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}

protected:
    ~HoverHandler() = default;
};

class DragHandler {
public:
    /// A press that may become a drag of this node.
    virtual void OnDragPossible(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    /// In each frame in which the pointer has moved.
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    /// Whether the first pixel of movement begins the drag.
    virtual bool DragsAtOnce() const { return false; }

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;
    /// A turn that it does not take goes on upwards.
    virtual bool TakesWheel(Vec2 notches) const { return true; }

protected:
    ~WheelHandler() = default;
};

/// Lets the pointer through parts of the graphics at and below its node.
class HitFilter {
public:
    virtual bool AcceptsHit(Vec2 screenPoint) const = 0;

protected:
    ~HitFilter() = default;
};

}  // namespace engine

/*
 * Turns touches, the secondary button and the hovering mouse into calls on the components of the
 * nodes they hit. Step runs once a frame and keeps one Press per pointer id in mPresses_, from
 * Begin through Move to End. The targets of a press are settled in Begin; later frames refresh its
 * position, movement and hit, so a drag stays with its node even when the pointer leaves it. Hover
 * works apart from presses, by comparing the hit node and its ancestors with those of the previous
 * call.
 */
#include "engine/ui/pointer/PointerRouter.h"

#include <algorithm>
#include <ranges>

#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/pointer/HitTest.h"

namespace engine {
namespace {

constexpr int kHoveringMouseId = -1;
constexpr int kSecondaryButtonId = -2;

// One matching handler type is enough to stop the climb, so with PressHandler and ClickHandler a
// node that takes only clicks hides a press handler above it. A null node gives null.
template <class... Handlers>
Handle<Node> FirstWith(Handle<Node> node) {
    while (node && !(FindEnabled<Handlers>(*node) || ...)) node = node->Parent();
    return node;
}

template <class Handler>
void Send(const Handle<Node>& node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return;
    // Reaches this node alone, not its ancestors. Whether a component runs is asked just before
    // its own call, so one that an earlier handler switched off is passed over.
    for (const Handle<Component>& component : node->GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component.Get());
        if (handler && component->IsRunning()) Guarded("a pointer event", [&] { (handler->*method)(event); });
    }
}

PointerEvent EventAt(int pointerId, Vec2 position) {
    // The press position equals the position only for a new press; Follow and
    // FollowSecondaryButton copy single fields into the stored event so that the original press
    // position survives.
    return {.pointerId = pointerId, .position = position, .pressPosition = position, .hit = FindTopmostHit(position)};
}

}  // namespace

Handle<Node> PointerRouter::PressTargetOf(Handle<Node> hit) {
    return FirstWith<PressHandler, ClickHandler>(hit);
}

bool PointerRouter::IsOverWidget(int fingerId) const {
    return std::ranges::count(mFingersOverWidgets_, fingerId) > 0;
}

void PointerRouter::Step() {
    mFingersOverWidgets_.clear();
    // Switching off closes what is open: each press gets its release, and its drag end if it was
    // dragging, but no click, and hovered nodes get their exit. End takes the press out of the
    // map, which is what ends this loop.
    if (!enabled) {
        while (!mPresses_.empty()) End(mPresses_.begin()->first, false);
        Hover({});
        return;
    }
    for (const Touch& touch : Input::Touches()) Follow(touch);
    FollowSecondaryButton();
    // With no touch and no hovering mouse the event is empty: Hover then sends exits to whatever
    // was hovered, and TurnWheel finds no node.
    if (Input::TouchCount() == 0) {
        const PointerEvent mouse =
            Input::IsMouseHovering() ? EventAt(kHoveringMouseId, Input::PointerPosition()) : PointerEvent{};
        Hover(mouse);
        TurnWheel(mouse);
    }
}

void PointerRouter::Follow(const Touch& touch) {
    PointerEvent event = EventAt(touch.fingerId, touch.position);
    event.delta = touch.delta;
    if (event.hit) mFingersOverWidgets_.push_back(touch.fingerId);
    // Only the first finger hovers, and it does so before Begin, so a node is entered before it is
    // pressed.
    if (touch.fingerId == Input::GetTouch(0).fingerId) Hover(event);
    if (touch.phase == TouchPhase::eBegan) return Begin(event);

    const auto found = mPresses_.find(touch.fingerId);
    // A finger that went down while the router was disabled has no press, and stays without one
    // until it touches anew.
    if (found == mPresses_.end()) return;
    Press& press = found->second;
    press.event.position = event.position;
    press.event.delta = event.delta;
    press.event.hit = event.hit;
    // Movement is handled before the release, so a last movement that crosses the threshold makes
    // a drag and not a click. A cancelled touch still gets its release, without a click.
    if (touch.delta != Vec2(0.f)) Move(press);
    if (touch.phase == TouchPhase::eEnded) End(touch.fingerId, !touch.cancelled);
}

void PointerRouter::FollowSecondaryButton() {
    if (Input::WasPressed(Key::eSecondaryButton)) {
        PointerEvent event = EventAt(kSecondaryButtonId, Input::PointerPosition());
        event.button = PointerButton::eSecondary;
        Begin(event);
    }
    // This follows the press at once, so a button pressed and let go within one frame still gets
    // both calls. Move is not called for this button, so its press does not become a drag.
    const auto found = mPresses_.find(kSecondaryButtonId);
    if (found == mPresses_.end() || Input::IsHeld(Key::eSecondaryButton)) return;
    found->second.event.position = Input::PointerPosition();
    found->second.event.hit = FindTopmostHit(Input::PointerPosition());
    End(kSecondaryButtonId, true);
}

void PointerRouter::Begin(PointerEvent event) {
    const Handle<Selectable> selected = Selectable::Selected();
    // A press outside the selected control, or on nothing, deselects it. This comes before
    // OnPointerDown, so a selection made by that handler stands.
    if (selected && !(event.hit && event.hit->IsWithin(selected->GetNode()))) Selectable::ClearSelection();

    const Press press{event, PressTargetOf(event.hit), FirstWith<DragHandler>(event.hit)};
    mPresses_[event.pointerId] = press;
    Send(press.pressed, &PressHandler::OnPointerDown, event);
    Send(press.dragged, &DragHandler::OnDragPossible, event);
}

void PointerRouter::Move(Press& press) {
    PointerEvent& event = press.event;
    if (!event.dragging) {
        const DragHandler* handler = press.dragged ? FindEnabled<DragHandler>(*press.dragged) : nullptr;
        if (!handler) return;
        // Measured from the press position, not from the last frame: after a press at (100, 100),
        // (106, 107) is about 9.2 pixels away and waits, while (106, 108) is exactly 10 and begins
        // the drag.
        if (!handler->DragsAtOnce() && glm::distance(event.position, event.pressPosition) < kDragThreshold) return;
        event.dragging = true;
        Send(press.dragged, &DragHandler::OnBeginDrag, event);
        // The pressed node is released early and cleared, so End does not release it twice. If one
        // node takes both, it keeps its press until the pointer is lifted.
        if (press.pressed != press.dragged) Send(std::exchange(press.pressed, {}), &PressHandler::OnPointerUp, event);
    }
    Send(press.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::End(int pointerId, bool mayClick) {
    // The pointer must have a press in the map, as the callers make sure. It is removed before any
    // handler runs.
    const Press press = mPresses_.extract(pointerId).mapped();
    const PointerEvent& event = press.event;
    // Compares press targets, not hit nodes: pressing a button's label and releasing on its icon
    // is a click. Where nothing above the hit takes drags, the pointer may wander any distance and
    // come back.
    const bool clicked = mayClick && !event.dragging && PressTargetOf(event.hit) == press.pressed;
    Send(press.pressed, &PressHandler::OnPointerUp, event);
    if (clicked) Send(press.pressed, &ClickHandler::OnPointerClick, event);
    if (event.dragging) Send(press.dragged, &DragHandler::OnEndDrag, event);
}

void PointerRouter::Hover(const PointerEvent& event) {
    std::vector<Handle<Node>> now;
    for (Handle<Node> node = event.hit; node; node = node->Parent()) now.push_back(node);
    // A shared ancestor is in both lists and hears nothing: going from one child to its sibling
    // sends an exit to the first and an enter to the second, but neither to their parent. All
    // exits come before the enters, each from the innermost node outwards.
    const std::vector<Handle<Node>> before = std::exchange(mHovered_, now);
    for (const Handle<Node>& node : before) {
        if (std::ranges::count(now, node) == 0) Send(node, &HoverHandler::OnPointerExit, event);
    }
    for (const Handle<Node>& node : now) {
        if (std::ranges::count(before, node) == 0) Send(node, &HoverHandler::OnPointerEnter, event);
    }
}

void PointerRouter::TurnWheel(PointerEvent event) {
    event.wheel = Input::Wheel();
    if (event.wheel == Vec2(0.f)) return;
    // If the nearest handler declines this turn, the search resumes at its parent, so an outer
    // list can take what an inner one refuses.
    for (Handle<Node> node = FirstWith<WheelHandler>(event.hit); node; node = FirstWith<WheelHandler>(node->Parent())) {
        if (FindEnabled<WheelHandler>(*node)->TakesWheel(event.wheel)) return Send(node, &WheelHandler::OnWheel, event);
    }
}

}  // namespace engine

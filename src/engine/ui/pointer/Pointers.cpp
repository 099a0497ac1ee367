/*
 * Answers pointer questions from two sources: fresh hit tests, and the fingers that PointerRouter
 * recorded in its latest step.
 */
#include "engine/ui/pointer/Pointers.h"

#include "engine/input/Input.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/HitTest.h"
#include "engine/ui/pointer/PointerRouter.h"

namespace engine {
namespace {

/// Where across a rectangle to try, the middle first.
constexpr float kProbes[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f, 0.02f, 0.98f};

}  // namespace

Handle<Node> Pointers::HitTest(Vec2 screenPoint) {
    return FindTopmostHit(screenPoint);
}

// The search stops at the nearest node that takes presses or clicks. If that one takes only
// presses the result is null, even with a click handler further up, since a tap would not get
// there.
Handle<Node> Pointers::ClickTarget(Vec2 screenPoint) {
    const Handle<Node> target = PointerRouter::PressTargetOf(HitTest(screenPoint));
    return target && FindEnabled<ClickHandler>(*target) ? target : nullptr;
}

std::optional<Vec2> Pointers::FindReachablePoint(const Node& node) {
    if (!node.IsActive()) return std::nullopt;
    // A point that goes to a control further in, such as the window on a backdrop, does not reach a node that takes
    // presses itself.
    const bool takesPresses = FindEnabled<PressHandler>(node) || FindEnabled<ClickHandler>(node);
    const auto reaches = [&](Vec2 point) {
        const Handle<Node> hit = HitTest(point);
        return takesPresses ? PointerRouter::PressTargetOf(hit) == &node : hit && hit->IsWithin(node);
    };
    for (const Handle<UiRect>& rect : node.GetComponentsInChildren<UiRect>()) {
        const Rect area = rect->ScreenRect();
        // Tries up to 49 points in each rectangle, the middle row first. For one of 200 by 100 at
        // the origin these begin with (100, 50), (60, 50) and (140, 50).
        for (const float y : kProbes) {
            for (const float x : kProbes) {
                const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
                if (reaches(point)) return point;
            }
        }
    }
    return std::nullopt;
}

bool Pointers::IsOverWidget(int fingerId) {
    return Use<PointerRouter>().IsOverWidget(fingerId);
}

bool Pointers::IsOverWidget() {
    // A touch is answered from the router's record, which is empty while the router is disabled;
    // the mouse is tested afresh and does not depend on that switch.
    if (Input::TouchCount() > 0) return IsOverWidget(Input::GetTouch(0).fingerId);
    return Input::IsMouseHovering() && HitTest(Input::PointerPosition());
}

void Pointers::SetEnabled(bool enabled) {
    Use<PointerRouter>().enabled = enabled;
}

bool Pointers::IsEnabled() {
    return Use<PointerRouter>().enabled;
}

}  // namespace engine

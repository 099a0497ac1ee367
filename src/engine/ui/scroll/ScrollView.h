#pragma once

#include <optional>

#include "engine/core/scene/Event.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"

namespace engine {

enum class ScrollMovement { eUnrestricted, eElastic, eClamped };

/// Lets the player drag, fling and wheel a content rectangle behind a viewport. It runs on real time. Where they are
/// missing, it adds a ClipRect to the viewport, a TouchArea to its own node, and the content itself.
class ScrollView final : public Widget, public DragHandler, public WheelHandler {
public:
    /// With the normalized position, late in each frame in which the content has moved or a size has changed.
    Event<Vec2> OnValueChanged;

    /// The node "Content" or "Viewport/Content" unless another is set.
    UiRect& Content() const;
    void SetContent(Handle<Node> content) { mContent_ = content; }
    /// The content's parent.
    UiRect& Viewport() const;

    bool Scrolls(UiAxis axis) const { return axis == eAxisX ? mHorizontal_ : mVertical_.value_or(!mHorizontal_); }
    void SetScrolls(UiAxis axis, bool scrolls);
    void SetMovement(ScrollMovement movement) { mMovement_ = movement; }
    void SetInertia(bool inertia) { mInertia_ = inertia; }

    /// 0 shows the content's left or bottom end, and 1 its right or top end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(UiAxis axis, float position);

    /// Units per second.
    Vec2 Velocity() const { return mVelocity_; }
    void SetVelocity(Vec2 velocity) { mVelocity_ = velocity; }
    void StopMovement() { mVelocity_ = Vec2(0.f); }
    bool IsDragging() const { return mDrag_.has_value(); }

    /// A drag that runs more across the view than along the way it scrolls goes to the scroll view round it, so that a
    /// sideways row inside an upright page lets the page scroll under a finger that moves up or down.
    void OnDragPossible(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    bool TakesWheel(Vec2 notches) const override { return WheelMove(notches) != Vec2(0.f); }

private:
    friend Reflect<ScrollView>;

    struct Drag {
        int pointerId;
        Vec2 pointerStart;
        Vec2 contentStart;
    };
    /// The viewport's rectangle and, in the same space, the content's, grown to be no smaller.
    struct Extent {
        Rect view, content;

        bool operator==(const Extent&) const = default;
    };

    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;

    Extent Measure() const;
    /// The movement that would bring the content back within its ends after it had moved by `move`.
    Vec2 Correction(Vec2 move = Vec2(0.f)) const;
    Vec2 ScrollAxes() const { return Vec2(Scrolls(eAxisX), Scrolls(eAxisY)); }
    Vec2 WheelMove(Vec2 notches) const;
    void MoveTo(Vec2 position);
    void Coast();
    /// The nearest scroll view round this one.
    Handle<ScrollView> Outer() const;
    /// The scroll view round this one that takes a drag which starts with `move`, if this one cannot use it.
    Handle<ScrollView> OuterFor(Vec2 move) const;
    void ReportChange();

    mutable Handle<Node> mContent_;
    bool mHorizontal_ = false;
    /// Unless it is set, the opposite of `horizontal`.
    std::optional<bool> mVertical_;
    ScrollMovement mMovement_ = ScrollMovement::eElastic;
    /// Roughly the seconds that the content takes to spring back.
    float mElasticity_ = 0.1f;
    bool mInertia_ = true;
    /// The part of the speed that is left after a second.
    float mDeceleration_ = 0.135f;
    /// Units for each notch.
    float mWheelStep_ = 90.f;

    std::optional<Drag> mDrag_;
    /// The outer view that follows the current drag in this one's place.
    Handle<ScrollView> mHandedTo_;
    Vec2 mVelocity_{0.f};
    Vec2 mLastPosition_{0.f};
    Extent mReported_;
};

}  // namespace engine

/*
 * Scrolls a content rectangle behind its parent, the viewport, by drag, by wheel and by leftover
 * speed. Measure gives both rectangles in one space, Correction tells from them how far the
 * content lies beyond its ends, and MoveTo applies a new position to the scrolling axes. While a
 * drag lasts, LateUpdate samples its speed; afterwards Coast uses that speed up or springs the
 * content back. A drag across the scrolling axis may go to an outer view instead, kept in
 * mHandedTo_ until the drag ends.
 */
#include "engine/ui/scroll/ScrollView.h"

#include <cmath>
#include <utility>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/graphics/TouchArea.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {
namespace {

constexpr char kContentName[] = "Content";
/// Units per second below which coasting stops.
constexpr float kRestingSpeed = 1.f;
/// An overshoot below this is snapped away.
constexpr float kRestingDistance = 0.05f;
/// How quickly the remembered speed of a drag follows the finger's, per second.
constexpr float kSpeedResponse = 15.f;
constexpr float kRubberStiffness = 0.55f;

/// How far the content follows a finger that is `pull` beyond the end: ever less, and never a whole view.
float RubberStretch(float pull, float viewLength) {
    if (viewLength <= 0.f) return 0.f;
    // A pull of 100 in a view of 400 gives 400 * (1 - 1 / 1.1375), about 48. copysign restores the
    // direction that abs removed.
    return std::copysign(viewLength * (1.f - 1.f / (std::abs(pull) * kRubberStiffness / viewLength + 1.f)), pull);
}

/// One step of a critically damped spring that pulls `offset` to 0.
void Spring(float& offset, float& speed, float seconds) {
    // The time counts as one step at least, so an elasticity of 0 does not divide by zero. The
    // default of 0.1 gives a rate of 20.
    const float rate = 2.f / std::max(seconds, Time::kStep);
    const float decay = std::exp(-rate * Time::kStep);
    const float drift = (speed + rate * offset) * Time::kStep;
    speed = (speed - rate * drift) * decay;
    offset = (offset + drift) * decay;
}

}  // namespace

// The handle that is found or made here is kept for later calls. Content made here hangs directly
// below this node, which then is its own viewport.
UiRect& ScrollView::Content() const {
    if (!mContent_) mContent_ = GetNode().Find(kContentName);
    if (!mContent_) mContent_ = GetNode().Find("Viewport/Content");
    if (!mContent_) {
        mContent_ = Node::Create(kContentName, GetNode());
        UiRect& rect = UiRect::Of(*mContent_);
        rect.SetAnchors(Anchors::Parse(Scrolls(eAxisY) ? "top-stretch" : "left-stretch"));
        rect.SetPivot(rect.GetAnchors().Middle());
    }
    return UiRect::Of(*mContent_);
}

UiRect& ScrollView::Viewport() const {
    return UiRect::Of(*Content().GetNode().Parent());
}

void ScrollView::SetScrolls(UiAxis axis, bool scrolls) {
    // An unset mVertical_ follows mHorizontal_, so its present value is pinned before mHorizontal_
    // changes. Turning X on in a default view therefore leaves Y on, and both scroll.
    mVertical_ = axis == eAxisY ? scrolls : Scrolls(eAxisY);
    if (axis == eAxisX) mHorizontal_ = scrolls;
}

// With a view of 400, content of 1000 and 150 of it hidden before the view, this gives 150 / 600 =
// 0.25. An overshoot gives values below 0 or above 1.
Vec2 ScrollView::NormalizedPosition() const {
    const auto [view, content] = Measure();
    const Vec2 hidden = content.Size() - view.Size();
    const Vec2 passed = view.Min() - content.Min();
    const auto along = [&](UiAxis axis) {
        if (hidden[axis] > kRestingDistance) return passed[axis] / hidden[axis];
        return passed[axis] > kRestingDistance ? 1.f : 0.f;
    };
    return {along(eAxisX), along(eAxisY)};
}

void ScrollView::SetNormalizedPosition(UiAxis axis, float position) {
    // The measuring below needs sizes that are up to date, so the layout is rebuilt first.
    Layouts::RebuildNow(GetNode());
    const auto [view, content] = Measure();
    // Inverts NormalizedPosition. Only the difference between the wanted and the present edge is
    // added to the anchored position.
    const float wantedMin = view.Min()[axis] - position * (content.Size() - view.Size())[axis];
    Content().SetAnchoredPosition(axis, Content().AnchoredPosition()[axis] + wantedMin - content.Min()[axis]);
    mVelocity_[axis] = 0.f;
}

void ScrollView::OnDragPossible(const PointerEvent& event) {
    if (!event.IsPrimary()) return;
    // A finger that comes down stops the views round this one from coasting as well.
    StopMovement();
    if (const Handle<ScrollView> outer = Outer()) outer->OnDragPossible(event);
}

Handle<ScrollView> ScrollView::Outer() const {
    const Handle<Node> parent = GetNode().Parent();
    return parent ? parent->GetComponentInParent<ScrollView>() : Handle<ScrollView>();
}

Handle<ScrollView> ScrollView::OuterFor(Vec2 move) const {
    // The larger part of the move picks the axis, and an even split counts as upright. Empty means
    // that this view keeps the drag, also when no running outer view scrolls that way.
    const UiAxis axis = std::abs(move.x) > std::abs(move.y) ? eAxisX : eAxisY;
    if (Scrolls(axis)) return {};
    for (Handle<ScrollView> outer = Outer(); outer; outer = outer->Outer()) {
        if (outer->IsRunning() && outer->Scrolls(axis)) return outer;
    }
    return {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsRunning()) return;
    mHandedTo_ = OuterFor(event.position - event.pressPosition);
    if (mHandedTo_) return mHandedTo_->OnBeginDrag(event);
    if (const std::optional<Vec2> local = Viewport().ScreenToLocal(event.position)) {
        mLastPosition_ = Content().AnchoredPosition();
        mDrag_ = Drag{event.pointerId, *local, mLastPosition_};
    }
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (mHandedTo_) return mHandedTo_->OnDrag(event);
    // A view that was switched off for a part of the drag takes it up again from here.
    if (!mDrag_) OnBeginDrag(event);
    if (mHandedTo_) return;
    if (!mDrag_ || mDrag_->pointerId != event.pointerId) return;
    const std::optional<Vec2> local = Viewport().ScreenToLocal(event.position);
    if (!local) return;

    // Reckoned from the start of the drag, not from the last event, so the rubber stretch does not
    // add up from event to event.
    Vec2 position = mDrag_->contentStart + *local - mDrag_->pointerStart;
    const Vec2 correction = Correction(position - Content().AnchoredPosition());
    position += correction;
    // The position now lies at the end. Elastic movement lets it out again by the softened
    // overshoot, against the direction of the correction; clamped movement leaves it there.
    if (mMovement_ == ScrollMovement::eElastic) {
        const Vec2 view = Viewport().Size();
        position -= Vec2(RubberStretch(correction.x, view.x), RubberStretch(correction.y, view.y));
    }
    MoveTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (const Handle<ScrollView> outer = std::exchange(mHandedTo_, {})) return outer->OnEndDrag(event);
    if (mDrag_ && mDrag_->pointerId == event.pointerId) mDrag_.reset();
}

// A view that only moves sideways takes the upright wheel too, unless it lies in one that can use it.
Vec2 ScrollView::WheelMove(Vec2 notches) const {
    const Handle<Node> parent = GetNode().Parent();
    const bool turnsSideways = !Scrolls(eAxisY) && !(parent && parent->GetComponentInParent<ScrollView>());
    const Vec2 move(turnsSideways ? notches.y - notches.x : -notches.x, -notches.y);
    return move * mWheelStep_ * ScrollAxes();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const Vec2 move = WheelMove(event.wheel);
    StopMovement();
    // Correction stops the wheel at the ends, in elastic movement too.
    MoveTo(Content().AnchoredPosition() + move + Correction(move));
}

void ScrollView::OnCreate() {
    Widget::OnCreate();
    Node& viewport = Viewport().GetNode();
    if (!viewport.GetComponent<ShapeMask>()) viewport.GetOrAddComponent<ClipRect>();
    if (!GetComponent<Graphic>()) GetNode().AddComponent<TouchArea>();
}

void ScrollView::OnDisable() {
    mDrag_.reset();
    mHandedTo_ = {};
    StopMovement();
}

void ScrollView::LateUpdate() {
    if (!mDrag_) {
        Coast();
    } else if (mInertia_) {
        const Vec2 speed = (Content().AnchoredPosition() - mLastPosition_) / Time::kStep;
        // Blending evens out jerky events, and a finger that rests before it lifts lets the speed
        // fade, so the content is not flung.
        mVelocity_ = Lerp(mVelocity_, speed, kSpeedResponse * Time::kStep);
    }
    mLastPosition_ = Content().AnchoredPosition();
    ReportChange();
}

ScrollView::Extent ScrollView::Measure() const {
    // From local values, which stay exact and usable while a window grows from a scale of zero.
    const UiRect& content = Content();
    const Vec2 position = content.GetNode().LocalPosition();
    const Rect view = Viewport().LocalRect();
    // Content shorter than the view counts as being as long as the view, so it has no hidden part
    // and one resting place, which its pivot decides.
    const Vec2 size = glm::max(content.Size() * Vec2(content.GetNode().LocalScale()), view.Size());
    const Vec2 min = position - size * content.Pivot();
    return {view, {min.x, min.y, size.x, size.y}};
}

Vec2 ScrollView::Correction(Vec2 move) const {
    if (mMovement_ == ScrollMovement::eUnrestricted) return Vec2(0.f);
    const auto [view, content] = Measure();
    // A gap on the low side calls for a negative move, one on the high side for a positive one.
    // With a view from 0 to 400 and content from -620 to 380, gapAfter is 20 and the content has
    // to move by +20.
    const Vec2 gapBefore = glm::max(content.Min() + move - view.Min(), 0.f);
    const Vec2 gapAfter = glm::max(view.Max() - content.Max() - move, 0.f);
    return (gapAfter - gapBefore) * ScrollAxes();
}

void ScrollView::MoveTo(Vec2 position) {
    for (const UiAxis axis : {eAxisX, eAxisY}) {
        if (Scrolls(axis)) Content().SetAnchoredPosition(axis, position[axis]);
    }
}

void ScrollView::Coast() {
    const Vec2 correction = Correction();
    if (correction == Vec2(0.f) && mVelocity_ == Vec2(0.f)) return;

    Vec2 move(0.f);
    for (const UiAxis axis : {eAxisX, eAxisY}) {
        float& speed = mVelocity_[axis];
        if (mMovement_ == ScrollMovement::eElastic && correction[axis] != 0.f) {
            float overshoot = -correction[axis];
            Spring(overshoot, speed, mElasticity_);
            if (std::abs(overshoot) < kRestingDistance) overshoot = speed = 0.f;
            // The correction leads to the end and the remaining overshoot back out: 20 beyond,
            // eased to 15, moves the content by -20 + 15 = -5.
            move[axis] = correction[axis] + overshoot;
        } else {
            // The power spreads the loss over the steps of a second: at 0.135, a speed of 1000 is
            // down to 135 after one second.
            speed *= std::pow(mDeceleration_, Time::kStep);
            if (!mInertia_ || std::abs(speed) < kRestingSpeed) speed = 0.f;
            move[axis] = speed * Time::kStep;
        }
    }
    if (mMovement_ == ScrollMovement::eClamped) {
        const Vec2 stop = Correction(move);
        move += stop;
        // An axis that hit its end loses its speed, while the other one coasts on.
        mVelocity_ *= Vec2(glm::equal(stop, Vec2(0.f)));
    }
    MoveTo(Content().AnchoredPosition() + move);
}

void ScrollView::ReportChange() {
    const Extent extent = Measure();
    // The new extent is stored before the event goes out, so a handler that moves the content
    // causes another report in the next frame.
    if (std::exchange(mReported_, extent) != extent) OnValueChanged(NormalizedPosition());
}

}  // namespace engine

REGISTER_ENUM(engine::ScrollMovement, eUnrestricted, eElastic, eClamped);
REGISTER_CLASS(engine::ScrollView, Widget, mContent_, mHorizontal_, mVertical_, mMovement_, mElasticity_, mInertia_,
               mDeceleration_, mWheelStep_);

/*
 * Keeps a rectangle's anchors, pivot, offset and size in step with its node's local position. A
 * change runs between two steps: Absorb first folds direct moves of the node, the margin and the
 * default pivot into the stored values, then Apply works out the anchor point, the node's position
 * and the cached rectangle anew. When that rectangle differs, AnnounceResize takes the same two
 * steps for the children's rectangles, and then tells the layouts and the node's widgets.
 */
#include "engine/ui/canvas/UiRect.h"

#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {
namespace {

UiRect* NearestRectAbove(const Node& node) {
    const Handle<Node> parent = node.Parent();
    return parent ? parent->GetComponentInParent<UiRect>().Get() : nullptr;
}

template <class Project>
Rect BoxRound(const std::array<Vec3, 4>& corners, Project project) {
    Vec2 min = project(corners[0]), max = min;
    for (const Vec3& corner : corners) {
        const Vec2 point = project(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

UiRect::Placement UiRect::Placement::Parse(std::string_view text) {
    // Only the offset comes from text. The given position stays empty until Apply has run, which
    // AnchoredPosition relies on.
    Placement placement;
    ParseValue(text, placement.offset);
    return placement;
}

UiRect& UiRect::Of(Node& node) {
    if (UiRect* rect = node.FindComponent<UiRect>()) return *rect;
    UiRect& rect = *node.AddComponent<UiRect>();
    rect.SetAnchors(Anchors::Stretch());
    return rect;
}

void UiRect::SetAnchors(Anchors anchors) {
    // Comes before the new anchors are stored, because the margin and a default pivot are worked
    // out from the old ones.
    Absorb();
    mAnchor_ = anchors;
    Apply();
}

void UiRect::SetPivot(Vec2 pivot) {
    Absorb();
    mPivot_ = pivot;
    Apply();
}

Vec2 UiRect::AnchoredPosition() const {
    const Vec2 local = GetNode().LocalPosition();
    // A position other than the one that Apply gave last means that the node was moved directly,
    // and the move wins over the stored offset. Before the first Apply, any position but zero
    // counts as such a move.
    if (local != mAt_.given.value_or(Vec2(0.f))) return local - (mAt_.given ? mAt_.origin : AnchorOrigin());

    // A margin pushes a stretched rectangle's edges in, and any other away from the edges that it is anchored to.
    const Vec2 weight = glm::mix(mAnchor_.min, Pivot(), mAnchor_.Stretching());
    // Stretched, with pivot 0.5 and margins of 10 low and 30 high, the shift is 5 - 15 = -10.
    // SizeDelta takes off 40, so in a parent 100 wide the rectangle runs from 10 to 70.
    return mAt_.offset + mMargin_.Low() * (1.f - weight) - mMargin_.High() * weight;
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    Absorb();
    mAt_.offset = position;
    Apply();
}

void UiRect::SetAnchoredPosition(UiAxis axis, float position) {
    Absorb();
    mAt_.offset[axis] = position;
    Apply();
}

Vec2 UiRect::SizeDelta() const {
    return mSize_ - mMargin_.Total() * mAnchor_.Stretching();
}

void UiRect::SetSizeDelta(Vec2 delta) {
    Absorb();
    mSize_ = delta;
    Apply();
}

Vec2 UiRect::Size() const {
    return mRect_ ? mRect_->Size() : AnchorSpan() + SizeDelta();
}

void UiRect::SetSize(Vec2 size) {
    // In a parent 200 wide with anchors at 0 and 1, a width of 150 is stored as -50.
    SetSizeDelta(size - AnchorSpan());
}

void UiRect::SetSize(UiAxis axis, float size) {
    Absorb();
    mSize_[axis] = size - AnchorSpan()[axis];
    Apply();
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    Absorb();
    mSize_ = max - min;
    // The pivot lies its share of the size in from the lower-left corner: min 10, max 50 and pivot
    // 0.5 give size 40 and offset 30.
    mAt_.offset = min + mSize_ * Pivot();
    Apply();
}

void UiRect::PlaceFromStart(UiAxis axis, float distance, float size) {
    Absorb();
    const float pivot = Pivot()[axis];
    mAnchor_.min[axis] = mAnchor_.max[axis] = axis == eAxisX ? 0.f : 1.f;
    mSize_[axis] = size;
    // The y axis points up but the distance counts down from the top edge, hence the signs.
    // Distance 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
    mAt_.offset[axis] = axis == eAxisX ? distance + size * pivot : -distance - size * (1.f - pivot);
    Apply();
}

Rect UiRect::LocalRect() const {
    if (mRect_) return *mRect_;
    const Vec2 size = Size();
    return {-size.x * Pivot().x, -size.y * Pivot().y, size.x, size.y};
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const Vec2 min = LocalRect().Min(), max = LocalRect().Max();
    const Node& node = GetNode();
    return {node.ToWorld({min, 0.f}), node.ToWorld({min.x, max.y, 0.f}), node.ToWorld({max, 0.f}),
            node.ToWorld({max.x, min.y, 0.f})};
}

Rect UiRect::BoundsIn(const Node& space) const {
    return BoxRound(WorldCorners(), [&](Vec3 corner) { return Vec2(space.ToLocal(corner)); });
}

std::optional<Vec2> UiRect::RayToLocal(const Ray& ray) const {
    // Solves origin + t * direction = position + x * right + y * up. The node's z scale plays no part, and may be 0.
    const Mat4& toWorld = GetNode().LocalToWorld();
    const glm::dvec3 right = Vec3(toWorld[0]), up = Vec3(toWorld[1]), direction = ray.direction;
    const glm::dvec3 fromPivot = glm::dvec3(ray.origin) - glm::dvec3(Vec3(toWorld[3]));
    // Cramer's rule. The volume is zero when the ray runs along the plane or an axis is scaled to
    // nothing, and then no single point solves the equation. As t is not looked at, a plane behind
    // the ray's origin gives a point too.
    const double volume = glm::dot(glm::cross(right, up), direction);
    if (volume == 0.0) return std::nullopt;
    return Vec2(glm::dot(glm::cross(fromPivot, up), direction) / volume,
                glm::dot(glm::cross(right, fromPivot), direction) / volume);
}

Rect UiRect::ScreenRect() const {
    const Canvas* canvas = Canvas::Around(&GetNode());
    return BoxRound(WorldCorners(), [&](Vec3 corner) { return canvas ? canvas->WorldToScreen(corner) : Vec2(corner); });
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPoint) const {
    const Canvas* canvas = Canvas::Around(&GetNode());
    return RayToLocal(canvas ? canvas->ScreenToRay(screenPoint) : Ray{Vec3(screenPoint, 0.f), kForward});
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    return local && IsInOrOn(LocalRect(), *local);
}

void UiRect::OnEnable() {
    Layouts::MarkDirty(GetNode());
}

void UiRect::OnDisable() {
    Layouts::MarkDirtyOnDisable(GetNode());
}

void UiRect::Attach() {
    // A plain node between two rectangles fills the outer one, so that it can group things without saying more.
    if (NearestRectAbove(GetNode())) Of(*GetNode().Parent());
    // Has to precede Absorb: under a new parent, a node that was moved directly is measured from
    // the new anchor point, not from the old one.
    mAt_.origin = AnchorOrigin();
    Absorb();
    Apply();
}

Rect UiRect::ParentRect() const {
    const UiRect* parent = NearestRectAbove(GetNode());
    return parent ? parent->LocalRect() : Rect::FromCorners(-Screen::kSize / 2.f, Screen::kSize / 2.f);
}

Vec2 UiRect::AnchorOrigin() const {
    const Rect parent = ParentRect();
    // In a parent from -100 to 100, anchors at 0 and 1 with pivot 0.5 give 0.
    return parent.Min() + parent.Size() * (mAnchor_.min + (mAnchor_.max - mAnchor_.min) * Pivot());
}

void UiRect::Absorb() {
    mAt_.offset = AnchoredPosition();
    mSize_ = SizeDelta();
    // From here on the pivot is fixed, and no longer follows the middle of the anchors.
    mPivot_ = Pivot();
    // Cleared last, since the position and the size above are worked out from it. A second Absorb
    // then changes nothing.
    mMargin_ = {};
}

void UiRect::Apply() {
    Node& node = GetNode();
    mAt_.origin = AnchorOrigin();
    mAt_.given = mAt_.origin + mAt_.offset;
    const Vec3 position(*mAt_.given, node.LocalPosition().z);
    if (position != node.LocalPosition()) node.SetLocalPosition(position);

    // LocalRect gives back the cached rectangle if there is one, so the cache must be empty for
    // the new one to be computed.
    const std::optional<Rect> before = std::exchange(mRect_, std::nullopt);
    mRect_ = LocalRect();
    // The rectangle is relative to the pivot, so a mere move of the node leaves it equal and
    // announces nothing.
    if (mRect_ != before && mChangesHeld_ == 0) AnnounceResize();
}

void UiRect::AnnounceResize() {
    Node& node = GetNode();
    // The children go first, so that the widgets' hooks find their rectangles up to date. This
    // also happens below an inactive node, which skips only the rest; OnEnable marks its layout
    // dirty later.
    for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (UiRect* rect = child->FindComponent<UiRect>()) {
            rect->Absorb();
            rect->Apply();
        }
    }
    if (!node.IsActive()) return;
    Layouts::MarkDirty(node);
    for (const Handle<Widget>& widget : node.GetComponents<Widget>()) {
        // The hook of one widget may remove another, so each handle is tested just before its use.
        if (widget && widget->IsRunning()) widget->OnRectChanged();
    }
}

}  // namespace engine

REGISTER_CLASS(engine::UiRect, Component, mAnchor_, mPivot_, mAt_, mSize_, mMargin_);
REGISTER_NODE_ATTRIBUTES(engine::UiRect);

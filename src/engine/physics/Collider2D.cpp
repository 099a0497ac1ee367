/*
 * Answers overlap, nearest-point and sweep queries by trying a collider's convex pieces in turn,
 * and tells TriggerWorld when the collider comes, goes or changes layer. The pieces are placed in
 * the world only on demand: the public queries call FollowNode first, which does the work only if
 * the node or the shape has changed. The listeners beside the collider are cached in a similar
 * way, by the node's components version.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/data/Register.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

void Collider2D::SetOffset(Vec2 offset) {
    mOffset_ = offset;
    // Only marks the shape; the next query places it.
    Reshape();
}

const Collider2D::ListenerList& Collider2D::Listeners() {
    const Node& node = GetNode();
    if (mListenersVersion_ == node.ComponentsVersion()) return mListeners_;
    mListenersVersion_ = node.ComponentsVersion();
    mListeners_.clear();
    // Begins as true and falls with the first listener that wants more, so a collider without
    // listeners counts as hearing only enters.
    mHearsOnlyEnters_ = true;
    for (Component* component : node.Components()) {
        if (component == this) continue;
        if (auto* listener = dynamic_cast<TriggerListener*>(component)) {
            mListeners_.push_back({component, listener});
            mHearsOnlyEnters_ = mHearsOnlyEnters_ && listener->HearsOnlyEnters();
        }
    }
    return mListeners_;
}

bool Collider2D::Overlaps(Collider2D& other) {
    // Bounds also brings both colliders up to date, so the pieces read below are current. The box
    // test spares the piece tests for colliders that are far apart.
    if (!Bounds().Overlaps(other.Bounds())) return false;
    for (int i = 0, count = PieceCount(); i < count; ++i) {
        if (other.Overlaps(Piece(i))) return true;
    }
    return false;
}

// Does not call FollowNode on either side, so the caller must have placed both before.
bool Collider2D::PlacedOverlaps(const Collider2D& other) const {
    for (int i = 0, count = PieceCount(); i < count; ++i) {
        for (int j = 0, otherCount = other.PieceCount(); j < otherCount; ++j) {
            if (Overlap(other.Piece(j), Piece(i))) return true;
        }
    }
    return false;
}

bool Collider2D::Overlaps(const Convex& shape) {
    FollowNode();
    for (int i = 0, count = PieceCount(); i < count; ++i) {
        if (Overlap(Piece(i), shape)) return true;
    }
    return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 point) {
    FollowNode();
    Vec2 closest = point;
    for (int i = 0, count = PieceCount(); i < count; ++i) {
        const Vec2 candidate = engine::ClosestPoint(Piece(i), point);
        // The first piece is taken unconditionally: `closest` starts as the point itself, at
        // distance 0, which no candidate could beat.
        if (i == 0 || SquaredLength(candidate - point) < SquaredLength(closest - point)) closest = candidate;
    }
    return closest;
}

std::optional<Touch2D> Collider2D::SweepAgainst(Vec2 origin, float radius, Vec2 direction, float maxDistance) {
    FollowNode();
    std::optional<Touch2D> nearest;
    for (int i = 0, count = PieceCount(); i < count; ++i) {
        const auto touch = Sweep(origin, radius, direction, maxDistance, Piece(i));
        // At equal distances the earlier piece is kept.
        if (touch && (!nearest || touch->distance < nearest->distance)) nearest = touch;
    }
    return nearest;
}

void Collider2D::OnEnable() {
    Use<TriggerWorld>().Add(*this);
}

void Collider2D::OnDisable() {
    Use<TriggerWorld>().Remove(*this);
}

// An exit listener may destroy the collider while its other exits are still to come.
void Collider2D::OnDestroy() {
    if (mFirstContact_ != kNone) Use<TriggerWorld>().Remove(*this);
}

void Collider2D::OnLayerChanged() {
    if (mSlot_ != kNone) Use<TriggerWorld>().ChangeLayer(*this);
}

}  // namespace engine

REGISTER_CLASS(engine::Collider2D, engine::Component, mOffset_);

/*
 * Stores a node's local placement and works out its world placement on demand. A setter that
 * changes a value marks the node and those below it stale, and the matrix is rebuilt when next
 * read. World setters convert into the parent's space, then go through the local ones.
 */
#include "engine/core/scene/Node.h"

namespace engine {

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(mLocalPosition_, position) != position) MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
    if (std::exchange(mLocalRotation_, rotation) != rotation) MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(mLocalScale_, scale) != scale) MarkMoved();
}

Vec3 Node::Position() const {
    return mParent_ && !mParent_->IsRoot() ? mParent_->ToWorld(mLocalPosition_) : mLocalPosition_;
}

Quat Node::Rotation() const {
    return mParent_ && !mParent_->IsRoot() ? mParent_->Rotation() * mLocalRotation_ : mLocalRotation_;
}

Vec3 Node::WorldScale() const {
    return mParent_ ? mParent_->WorldScale() * mLocalScale_ : mLocalScale_;
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(mParent_ && !mParent_->IsRoot() ? mParent_->ToLocal(position) : position);
}

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(mParent_ && !mParent_->IsRoot() ? glm::inverse(mParent_->Rotation()) * rotation : rotation);
}

Vec3 Node::ToWorld(Vec3 localPoint) const {
    return LocalToWorld() * Vec4(localPoint, 1.f);
}

// Undoes one placement at a time from the top down, since an inverted matrix could not handle a
// zero scale. At position (1, 0, 0), unrotated, with scale (2, 1, 0), the point (5, 3, 4) becomes
// (2, 3, 0).
Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const Vec3 inParent = mParent_ && !mParent_->IsRoot() ? mParent_->ToLocal(worldPoint) : worldPoint;
    Vec3 local = glm::conjugate(mLocalRotation_) * (inParent - mLocalPosition_);
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = mLocalScale_[axis] == 0.f ? 0.f : local[axis] / mLocalScale_[axis];
    return local;
}

// A stale node has only stale nodes below it, so the walk can stop there.
void Node::MarkMoved() {
    if (std::exchange(mMatrixStale_, true)) return;
    for (Node* child = mFirstChild_; child; child = child->mNext_) child->MarkMoved();
}

void Node::RefreshMatrix() const {
    const glm::mat3 axes = glm::mat3_cast(mLocalRotation_);
    mLocalToWorld_ = Mat4(Vec4(axes[0] * mLocalScale_.x, 0.f), Vec4(axes[1] * mLocalScale_.y, 0.f),
                          Vec4(axes[2] * mLocalScale_.z, 0.f), Vec4(mLocalPosition_, 1.f));
    // Refreshes stale ancestors too, so no fresh node is left under a stale one, which MarkMoved
    // relies on.
    if (mParent_ && !mParent_->IsRoot()) mLocalToWorld_ = mParent_->LocalToWorld() * mLocalToWorld_;
    // Counts refreshes, so several moves between two reads raise it once.
    ++mTransformVersion_;
    mMatrixStale_ = false;
}

}  // namespace engine

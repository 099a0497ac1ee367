/*
 * Update queues each step of the origin as a segment and spends the same length from the oldest
 * ones, so the node retraces the path at a constant lag. Follow and UnFollow instead hang the node
 * under the origin and tween its local position. BeginTrailing frees it again and starts the queue
 * with one segment of the fixed length, which is what creates the lag.
 */
#include "battle/field/FollowConstraint.h"

namespace {

/// Behind the camera.
constexpr Vec3 kOutOfSight{0.f, 0.f, -100.f};
constexpr float kOutOfSightTolerance = 0.1f;
/// Of a slide out that must first come back to the origin.
constexpr float kReturnShare = 0.2f;

}  // namespace

void FollowConstraint::Init(Handle<Node> origin, float distance) {
    mOrigintransform_ = origin;
    mFixedDistance_ = std::abs(distance);
    mStatus_ = Status::eTrailing;
    mOPrePos_ = origin->Position();
    GetNode().SetPosition(mOPrePos_ + kOutOfSight);
}

void FollowConstraint::Update() {
    if (mStatus_ != Status::eTrailing || !mOrigintransform_) return;
    const Vec3 position = mOrigintransform_->Position();
    const Vec3 step = position - std::exchange(mOPrePos_, position);
    const float length = glm::length(step);
    if (length <= 0.f) return;
    mTrackPos_.push_front({length, step / length});
    Advance(length);
}

void FollowConstraint::Advance(float length) {
    Vec3 position = GetNode().Position();
    // With segments of 0.3 (oldest) and 0.4, a length of 0.5 uses up the first and 0.2 of the
    // second, so one call can turn a corner.
    while (length > 0.f && !mTrackPos_.empty()) {
        Segment& oldest = mTrackPos_.back();
        const float covered = std::min(oldest.length, length);
        position += oldest.direction * covered;
        length -= covered;
        oldest.length -= covered;
        if (oldest.length <= 0.f) mTrackPos_.pop_back();
    }
    GetNode().SetPosition(position);
}

bool FollowConstraint::BeginSlide(Status status) {
    // A repeated request returns false here and leaves the running slide alone.
    if (!mOrigintransform_ || std::exchange(mStatus_, status) == status) return false;
    std::exchange(mRunningTweener_, Tween(this)).Kill();
    GetNode().SetParent(mOrigintransform_);
    return true;
}

void FollowConstraint::Follow(float duration, Vec3 scale) {
    if (!BeginSlide(Status::eSlidingOut)) return;
    Node& node = GetNode();
    // A hidden node jumps straight to the origin. One caught halfway goes back first: of 0.5 s,
    // 0.1 s is for the return and 0.4 s for the slide out.
    if (std::abs(node.LocalPosition().z - kOutOfSight.z) <= kOutOfSightTolerance) {
        node.SetLocalPosition(Vec3(0.f));
    } else if (node.LocalPosition() != Vec3(0.f)) {
        mRunningTweener_.Append(Tween(this).MoveLocal(node, Vec3(0.f), duration * kReturnShare));
        duration *= 1.f - kReturnShare;
    }
    mRunningTweener_.Append(Tween(this).MoveLocal(node, -kUp * mFixedDistance_, duration))
        .Insert(0.f, Tween(this).Scale(node, scale, duration))
        .AppendCallback([this] { BeginTrailing(); });
}

void FollowConstraint::BeginTrailing() {
    mTrackPos_ = {{mFixedDistance_, kUp}};
    // Taken anew, or the origin's whole movement during the slide would be queued as one step.
    mOPrePos_ = mOrigintransform_->Position();
    GetNode().SetParent({});
    mStatus_ = Status::eTrailing;
}

void FollowConstraint::UnFollow(float duration, Vec3 scale) {
    if (!BeginSlide(Status::eTuckedIn)) return;
    mRunningTweener_.Append(Tween(this).MoveLocal(GetNode(), Vec3(0.f), duration))
        .Insert(0.f, Tween(this).Scale(GetNode(), scale, duration))
        .AppendCallback([this] { GetNode().SetLocalPosition(kOutOfSight); });
}

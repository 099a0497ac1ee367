#pragma once

#include <deque>

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

/// Makes its node run the path of another, a fixed length behind.
class FollowConstraint final : public Component {
public:
    /// It starts out of sight, until Follow is called.
    void Init(Handle<Node> origin, float distance);
    /// Slides out of the origin to its place behind it, and trails it from then on.
    void Follow(float duration, Vec3 scale);
    /// Slides into the origin, and goes out of sight.
    void UnFollow(float duration, Vec3 scale);

private:
    enum class Status { eIdle, eTrailing, eSlidingOut, eTuckedIn };
    struct Segment {
        float length;
        Vec3 direction;
    };

    void Update() override;

    bool BeginSlide(Status status);
    void BeginTrailing();
    void Advance(float length);

    Handle<Node> mOrigintransform_;
    float mFixedDistance_ = 0.f;
    Status mStatus_ = Status::eIdle;
    Vec3 mOPrePos_{0.f};
    /// What is still to be travelled, newest first.
    std::deque<Segment> mTrackPos_;
    Tween mRunningTweener_;
};

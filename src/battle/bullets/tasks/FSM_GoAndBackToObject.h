#pragma once

#include "battle/bullets/tasks/TargetSearch.h"
#include "battle/bullets/tasks/TweenTask.h"

/// Dives at a target, stays, and swings back to where it started, nose first. The search is always in 2D; when it
/// finds nothing, the dive goes to the last destination.
class FSM_GoAndBackToObject final : public TweenTask, public TargetSearch {
    friend Reflect<FSM_GoAndBackToObject>;

    void OnExecute() override;
    Tween Dive() const;
    Tween SwingBack() const;

    float mGoTime_ = 0.f;
    float mBackTime_ = 0.f;
    float mStayTime_ = 0.f;
    /// How far the way back bulges out: upwards, and to the side on which the target lay.
    float mBackControlYOffset_ = 0.f;
    float mBackControlXOffset_ = 0.f;

    Vec3 mStartPos_{0.f};
    Quat mStartRotate_ = kNoRotation;
    Vec3 mDestPos_{0.f};
};

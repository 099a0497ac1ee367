#pragma once

#include "battle/bullets/tasks/TargetSearch.h"
#include "engine/animation/tween/Tween.h"

/// Makes an enemy ram a target now and then, perhaps circle it, and fly back to where it was. What the contact does is
/// up to its colliders. Its tweens have its node as their id.
class BumpToObject final : public Component, public TargetSearch {
public:
    BumpToObject();

    /// Per mille, in each frame after the rest.
    float mChance_ = 10.f;
    float mIntervalTime_ = 3.f;
    float mGoTime_ = 1.5f;
    float mStayTime_ = 0.f;
    float mBackTime_ = 2.5f;
    /// How far the way back bulges.
    float mBackControlXOffset_ = 1.f;
    float mBackControlYOffset_ = 2.5f;

    bool mIsOpenCircularMotion_ = false;
    /// Degrees a second.
    float mCircularMationSpeed_ = 100.f;
    /// Of the first circle; every later one has the default.
    float mRotateRadius_ = kCircleRadius;
    /// Accepted in content, and has no effect.
    float mCircularMotionRadius_ = kCircleRadius;

private:
    static constexpr float kCircleRadius = 0.5f;

    void OnStart() override;
    void Update() override;
    void StartBump();
    void DashStraight();
    void DashToCircle();
    void Circle();
    Tween Dash(const Tween& flight);
    Tween FlyCurve(Vec3 control1, Vec3 control2, Vec3 end, float seconds);
    void AppendReturn(const Tween& sequence, Vec3 control1, Vec3 control2);

    /// The node of its hit collider, which rolls during the dash.
    Handle<Node> mControlTrans_;
    bool mActiveBump_ = true;
    float mTimer_ = 0.f;
    Vec3 mStartPos_{0.f};
    Quat mStartRotate_ = kNoRotation;
    /// Kept for the next bump, in case that finds no target.
    Vec3 mDestPos_{0.f};
    Vec3 mTempPos_{0.f};
    bool mIsCirelAction_ = false;
    float mRotateAngle_ = 0.f;
    Vec3 mRotateAttachPoint_{0.f};
};

#pragma once

/// A facet of GameManager: the hit-ball activity.
class HitBall {
public:
    // The seconds that are left of each pick-up.
    float mFixedBallTime_ = 0.f;
    float mPlanePowerUpTime_ = 0.f;
    float mPlaneInvincibleTime_ = 0.f;
    float mBallDropSpeedTime_ = 0.f;
    /// A factor on the balls' speed.
    float mBallDropSpeedRate_ = 1.f;
};

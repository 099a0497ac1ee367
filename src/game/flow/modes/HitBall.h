#pragma once

#include <vector>

/// A facet of GameManager: the hit-ball activity.
class HitBall {
public:
    /// The planes that were flown today, those that earn a bonus today, and the score that these have earned.
    std::vector<int> mHB_HadUsedPlaneID_;
    std::vector<int> mHB_BonusPlaneIDs_;
    int mHB_ScorePlane_ = 0;

    // The seconds that are left of each pick-up.
    float mFixedBallTime_ = 0.f;
    float mPlanePowerUpTime_ = 0.f;
    float mPlaneInvincibleTime_ = 0.f;
    float mBallDropSpeedTime_ = 0.f;
    /// A factor on the balls' speed.
    float mBallDropSpeedRate_ = 1.f;
};

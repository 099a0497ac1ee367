#pragma once

#include <memory>

#include "game/Facets.h"

class StageSkill;

/// A facet of GameManager: a running hit-ball battle, with its balls and the pick-ups that last a few seconds.
class HitBall : public ManagerFacet {
public:
    void InitBallActivity();
    void QuitBallActivity();

    /// Marks a spot at the top of the screen, where a ball appears a moment later.
    void CreateABall();
    /// One of the stage's pick-ups, by their weights.
    static std::shared_ptr<StageSkill> GetBallRandomStageSkill();
    static void ShowHitBallScoreText(Node& source, int value);

    /// The balls that this battle has had, and those that are in the air.
    int mHB_HistoryCreateBallCount_ = 0;
    int mHB_CurrentBallCount_ = 0;
    /// The seconds without a ball so far, and after how many a new one comes.
    float mHB_CheckCreateTimer_ = 0.f;
    float mHB_CheckCreateTime_ = 3.f;
    /// What the balls have earned, and the day's bonus planes.
    int mHB_ScoreFromBall_ = 0;
    int mHB_ScorePlane_ = 0;

    // The seconds that are left of each pick-up.
    float mFixedBallTime_ = 0.f;
    float mPlanePowerUpTime_ = 0.f;
    float mPlaneInvincibleTime_ = 0.f;
    float mBallDropSpeedTime_ = 0.f;
    /// A factor on the balls' speed.
    float mBallDropSpeedRate_ = 1.f;

protected:
    void UpdateBallLogic();

private:
    Routine ServeBall();
    void ReplaceLostBall();
    void RunDownPickUps();

    bool mIsBallBattleRunning_ = false;
};

#pragma once

#include <vector>

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class ParticleSystem;
}

/// The ball of the hit-ball activity. Shots keep it in the air, it bounces off the sides and off other balls, and with
/// every wave that it survives it pays its score and is worth more. Speeds are world units in 1/60 s.
class EnemyBall final : public AttackerAndAttackable, public TriggerListener {
public:
    /// Pushes it up, and away from the attacker. It has no hit points.
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;

    void AddScore();
    void LevelUp();
    void RefreshColor();
    /// It has fallen out at the bottom.
    void DoDeadLogic();

    Vec3 mMoveSpeed_{0.f};
    float mMoveSpeedYA_ = 0.f;
    /// Gravity, for each frame.
    float mMoveSpeedYAChangedVal_ = -0.01f;
    float mMoveSpeedYMaxV_ = 0.2f;
    float mMoveSpeedYMinV_ = -0.2f;
    float mMoveSpeedXA_ = 0.f;
    /// The share of its sideways speed that it loses in each frame.
    float mXAChangeFactor_ = 0.3f;
    /// Its margin to the edges of the screen.
    float mOutScreenCheckThreshold_ = 0.1f;
    /// The share of the speed that is left after two balls meet.
    float mBallColliderChangeVal_ = 0.8f;
    /// Degrees in 1/60 s.
    float mRotationSpeed_ = 10.f;

    std::vector<Handle<ParticleSystem>> mNeedChangeColorPS_;
    /// For each level.
    std::vector<Color> mColorList_;
    std::vector<int> mScoreList_;
    int mLv_ = 0;

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;

    bool IsListedLevel() const;
    void Spin(float frames);
    Vec3 KeptOnScreen(Vec3 point) const;
    void MoveAwayFrom(const Node& other);
};

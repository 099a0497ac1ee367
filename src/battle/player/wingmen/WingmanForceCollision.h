#pragma once

#include "battle/player/wingmen/WingmanBase.h"

namespace engine {
class Animator;
}
class AttackTrigger;
class BulletEmitterGroup;

/// A wingman that rams an enemy for a while, flies back and rests. Its nose is its node's z axis.
class WingmanForceCollision final : public WingmanBase {
public:
    enum class State { eSerchEnemy, eFollowEnemy, eBack, eWait };

    /// Calls it back from an attack, or ends its rest.
    void ResetWingman() override;
    void SetPause(bool pause) override;
    void SetEmitIntervalTimeEachWaveChangePercentValue(float factor) override;
    void SetAttackValue(float v) override;
    void SetCritChanceValue(float v) override;
    void SetCritAttackChangeValue(float v) override;

    State mState_ = State::eSerchEnemy;
    float mFollowChangeAngleRate_ = 1.f;
    float mMoveSpeed_ = 4.f;
    /// The share of its speed that is left while it grinds on an enemy.
    float mStaySlowRate_ = 0.5f;
    /// How near its place it must be to count as back.
    float mBackCheckValue_ = 0.5f;
    // Seconds: of an attack, of the rest after it, and between searches.
    float mFollowTime_ = 4.f;
    float mWaitTime_ = 2.f;
    float mSerchWaitTime_ = 0.5f;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void SearchForEnemy(float dt);
    void Attack(float dt);
    void FlyBack(float dt);
    void Rest(float dt);
    Handle<Node> FindTarget() const;
    void FlyTowards(Vec3 goal, float dt);
    void FollowPlane(float dt);
    void SetGrinding(bool grinding);

    Handle<Node> mTarget_;
    /// The direction of flight.
    Vec3 mNormal_{0.f};
    float mTimer_ = 0.f;
    float mSerchWaitTimer_ = 0.f;
    float mStayTimer_ = 0.f;
    float mEmitIntervalTimeEachWaveChangePercentValue_ = 1.f;
    Handle<AttackTrigger> mAttackTriggerCom_;
    Handle<Animator> mAnimator_;
    std::vector<Handle<BulletEmitterGroup>> mBulletEmitterGroups_;
};

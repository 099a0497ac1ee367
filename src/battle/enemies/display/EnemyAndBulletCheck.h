#pragma once

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class CircleCollider;
}

/// An area that follows the plane, and shows a warning while enemies or their bullets are in it. The newest one takes
/// the place of any other.
class EnemyAndBulletCheck final : public BeAttackTrigger, public TriggerListener {
public:
    static bool IsScreenCollider(const Collider2D& collider);
    /// Gives a bullet back the hit that it has spent here.
    void BeAttack(Handle<AttackerAndAttackable> data) override;

private:
    friend Reflect<EnemyAndBulletCheck>;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    void LateUpdate() override;
    void SwitchOff();
    void Recount();
    void ShowLevel(float dt);

    Handle<Node> mShowObject_;
    float mMaxScaleValue_ = 1.f;
    float mMinScaleValue_ = 0.f;
    /// Levels a second.
    float mChangeRate_ = 1.f;
    float mForceCheckTime_ = 3.f;

    Handle<CircleCollider> mCollider2D_;
    Handle<Node> mPlayer_;
    Vec3 mPosOffset_{0.f};
    int mCheckCount_ = 0;
    bool mIsShowCheckObject_ = false;
    /// The warning's level, from 0 to 1.
    float mTimer_ = 0.f;
    float mForceCheckTimer_ = 0.f;
};

#pragma once

#include "engine/physics/Collider2D.h"
#include "framework/Prelude.h"

class Enemy;

/// Tells the barrier of what flies into the collider on its node.
class DefendEnemyCollider final : public Component, public TriggerListener {
public:
    Event<Collider2D&> OnTriggerEnter2DCallBack_;

private:
    void OnTriggerEnter(Collider2D& other) override { OnTriggerEnter2DCallBack_(other); }
};

/// Tells the barrier, in each step, of what stays in the collider on its node.
class DefendPlayerCollider final : public Component, public TriggerListener {
public:
    Event<Collider2D&> OnTriggerStay2DCallBack_;

private:
    void OnTriggerStay(Collider2D& other) override { OnTriggerStay2DCallBack_(other); }
};

/// The barrier of a defend stage. Enemies die on it and push it down, it climbs back while a wave is fought, and it
/// hurts the plane that touches it.
class DefendObjectController final : public Component {
public:
    /// `v` goes from 0, the lowest height, to 1, the resting one.
    void SetPos(float v, float time);
    /// Puts it upright in the middle, at its resting height.
    void Reset();

    float mYMaxValue_ = 0.f;
    float mYMinValue_ = 0.f;
    /// For each enemy that reaches it.
    float mBeAttackYChangeValue_ = -0.1f;
    /// It regains this height once in each mRestoreTime_.
    float mRestoreYChangeValue_ = 0.01f;
    float mRestoreTime_ = 0.1f;
    /// A touch deals this share of the plane's maximum HP, and this much more.
    float mPlayerHpChangeRate_ = 0.05f;
    float mPlayerHpChangeValue_ = 10.f;
    bool mEnableShakeRotation_ = true;

private:
    void OnStart() override;
    void Update() override;

    void StopEnemy(Collider2D& other);
    void HurtPlane(Collider2D& other) const;
    void SetHeight(float y);
    void Shake();

    Handle<DefendEnemyCollider> mDefendEnemyCollider_;
    Handle<DefendPlayerCollider> mDefendPlayerCollider_;
    float mTimer_ = 0.f;
};

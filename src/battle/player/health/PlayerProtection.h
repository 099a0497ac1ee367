#pragma once

#include "battle/player/PlayerFacet.h"

/// A facet of Player: the times in which the plane cannot be hurt, after a hit and during a dodge.
class PlayerProtection : public PlayerFacet<PlayerProtection> {
public:
    /// With `showBeAttackEffect` the model blinks meanwhile.
    void SetBeAttackProtectTimer(float time, bool showBeAttackEffect);
    float GetBeAttackProtectTimer() const { return mBeAttackProtectTimer_; }
    bool IsInBeAttackProtectState() const { return mBeAttackProtectTimer_ > 0.f; }
    /// Protection without an end.
    void SetCannotBeAttack(bool canNot, bool showEffect);
    void SetCannotBeAttack(bool canNot);
    /// Ends the protection, unless the invincible shield is up.
    void DisableBeAttackEffect();
    static float BlinkAlpha(float secondsLeft);
    void DoBeAttackProtectTimeLogic(float dt);
    void SetBodyColliderEnabled(bool enabled);

    void SetPlayerDodgeVal(float value);
    void DoIgnoreCheckDodgeTimeLogic(float dt);

    float mBeAttackProtectTimer_ = 0.f;
    /// Seconds after each hit.
    float mBeAttackProtectTime_ = 1.f;
    bool mShowBeAttackEffect_ = false;

    bool mIsDodgeEffectRunning_ = false;
    // After a dodge there is none for a while.
    bool mIgnoreCheckDodge = false;
    float mIgnoreCheckDodgeTimer_ = 0.f;
    float mCheckIgnoreDodgeMaxTime_ = 1.f;

protected:
    bool RollDodge();
    /// The barrel roll, and the bonuses that a dodge earns.
    void StartDodge();
};

#pragma once

#include "battle/player/PlayerFacet.h"

class AttackerAndAttackable;

/// A facet of Player: how much of a hit gets through, and how the plane answers one that does.
class PlayerArmor : public PlayerFacet<PlayerArmor> {
public:
    /// Once for each set-up. It also sets the plane's speed factor.
    void InitReduceHurtValues();

    // Added to a hit, so a reduction is negative. The percent values are fractions.
    int mReduceHurtValue_ = 0;
    float mReduceHurtPercentValue_ = 0.f;
    int mBulletAttackerReduceHurtValue_ = 0;
    float mBulletAttackerReduceHurtPercentValue_ = 0.f;
    int mObjectAttackerReduceHurtValue_ = 0;
    float mObjectAttackerReduceHurtPercentValue_ = 0.f;
    float mBossAttackerReduceHurtPercentValue_ = 0.f;
    float mMainEmitterGroupCumulativeDamagePercentValue_ = 0.f;

    // How a hit shakes the camera.
    float mBeAtkShakeDuration_ = 0.f;
    Vec3 mBeAtkShakePositionOffset_{0.f};
    float mBeAtkShakeRotationStrength_ = 0.f;

protected:
    /// A damage ratio, lowered by the reductions that depend on the plane's hit points.
    float ReduceByHealth(float ratio);
    /// `rammer` is the body that dealt the hit, if a body did.
    void ReactToHit(Handle<AttackerAndAttackable> rammer);

private:
    void StrikeBack(AttackerAndAttackable& rammer);
};

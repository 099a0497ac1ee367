#pragma once

#include "battle/player/PlayerFacet.h"

class IceSheild;
class InvincibleShield;
class ReboundShield;

/// A facet of Player: its shields.
class PlayerShields : public PlayerFacet<PlayerShields> {
public:
    /// Protects the plane for that long, without blinking.
    void InitInvincibleShield(float seconds);
    /// The shield of a revival bursts, and the protection ends.
    void EndReviveShield();
    void DoReboundShieldLogic(float dt);
    void DoRotateSheildLogic();

    Handle<InvincibleShield> mInvincibleShieldObject_;
    /// The invincible shield is that of the pause between two waves of a defend stage.
    bool isDefenceInvincible = false;
    Handle<IceSheild> mIceSheildObject_;
    Handle<Node> mRotateSheildRootTransform_;

    Handle<ReboundShield> mReboundShieldObject_;
    bool mReboundBullet_ = false;
    bool isReboundRecharge_ = false;
    float mReboundVaildTime_ = 0.f;
    float mReboundRechargeTime_ = 0.f;
    float mReboundTimer_ = 0.f;
    float mReboundAtkChangeV_ = 0.f;
};

#pragma once

#include "battle/player/PlayerFacet.h"

class IceSheild;
class InvincibleShield;
class ReboundShield;
class StageSkill;

/// A facet of Player: its shields. Raising one that is up does nothing, and so does one whose prefab is missing.
class PlayerShields : public PlayerFacet<PlayerShields> {
public:
    /// Seconds, for a shield that its owner ends.
    static constexpr float kUntilEnded = 90000.f;

    /// Protects the plane for that long, without blinking.
    void InitInvincibleShield(float seconds);
    /// The shield bursts, and the protection ends.
    void EndInvincibleShield();
    void SetInvincible(bool invincible, bool showShield);
    /// Between two waves of a defend stage. It outlasts the shield of a revival.
    void InitDefenceInvincibleSheild();
    void DefenceInvincibleSheildExplode();

    /// For the start of a wave; only a plane whose equipment gives it has one.
    void ActiveIceSheild();
    void InitIceShield();
    void IceSheildBoom();

    void InitReboundShield(const StageSkill& skill);
    void DoReboundShieldLogic(float dt);

    void InitRotateShield();
    void DoRotateSheildLogic();

    /// From then on it is one of the skills' weapons.
    void AddForceShield();

    Handle<InvincibleShield> mInvincibleShieldObject_;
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

protected:
    /// True when the ice shield was up, and has taken the hit.
    bool BreakIceShield();
};

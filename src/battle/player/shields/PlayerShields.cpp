/*
 * Raises, times and ends the plane's shields, and keeps track of each so that a second request
 * finds the one in place. The invincible shield goes together with the plane's hit protection,
 * while the ice shield is kept and raised again after it breaks. The rebound shield alternates
 * between holding and recharging on a timer that DoReboundShieldLogic advances once
 * InitReboundShield has run.
 */
#include "battle/player/shields/PlayerShields.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/shields/IceSheild.h"
#include "battle/player/shields/InvincibleShield.h"
#include "battle/player/shields/ReboundShield.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/strikes/Blast.h"
#include "data/skills/StageSkill.h"
#include "engine/assets/Assets.h"
#include "game/state/stats/BuffRecords.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace {

constexpr int kIceShieldPrototype = 109;

template <class Shield>
Handle<Shield> Raise(Handle<Node> prototype, Player& plane) {
    return prototype ? Instantiate(*prototype, plane.mCurTransform_)->GetComponent<Shield>() : nullptr;
}

}  // namespace

void PlayerShields::InitInvincibleShield(float seconds) {
    // A shield that is up keeps its own time: asking for 3 seconds during an open-ended one
    // neither shortens nor extends the protection.
    if (mInvincibleShieldObject_) return;
    mInvincibleShieldObject_ = Raise<InvincibleShield>(PooledEffect::Prototype("InvincibleShield"), Self());
    if (mInvincibleShieldObject_) Self().SetBeAttackProtectTimer(seconds, false);
}

void PlayerShields::EndInvincibleShield() {
    if (mInvincibleShieldObject_) {
        Self().mShowBeAttackEffect_ = true;
        // The handle is cleared before the burst, which runs on by itself until the node is
        // destroyed, so a new shield can be raised meanwhile.
        std::exchange(mInvincibleShieldObject_, nullptr)->SheildExplode();
    }
    Self().DisableBeAttackEffect();
}

void PlayerShields::SetInvincible(bool invincible, bool showShield) {
    Player& plane = Self();
    if (invincible) {
        showShield ? InitInvincibleShield(kUntilEnded) : plane.SetBeAttackProtectTimer(kUntilEnded, false);
        plane.SetBodyColliderEnabled(false);
    } else if (showShield) {
        plane.SetBodyColliderEnabled(true);
        if (mInvincibleShieldObject_) EndInvincibleShield();
    } else if (!mInvincibleShieldObject_) {
        // Reached only with no shield up, so ending a protection that showed none cannot cut short
        // one that has a shield.
        plane.mShowBeAttackEffect_ = true;
        plane.DisableBeAttackEffect();
    }
}

void PlayerShields::InitDefenceInvincibleSheild() {
    isDefenceInvincible = true;
    InitInvincibleShield(kUntilEnded);
    if (mInvincibleShieldObject_) mInvincibleShieldObject_->SheildEnlargeIn();
}

void PlayerShields::DefenceInvincibleSheildExplode() {
    if (!mInvincibleShieldObject_) return;
    isDefenceInvincible = false;
    EndInvincibleShield();
}

void PlayerShields::ActiveIceSheild() {
    if (mIceSheildObject_) {
        // A broken shield is only switched off, so the same object is raised again; the equipment
        // bonus is asked for only while there is none.
        if (!mIceSheildObject_->IsSheildActive()) mIceSheildObject_->ResetSheild();
    } else if (perks::Extra(ExtraSkillType::eExtraShieldWhenWaveStart) > 0) {
        InitIceShield();
    }
}

void PlayerShields::InitIceShield() {
    mIceSheildObject_ = Raise<IceSheild>(PooledEffect::Prototype(kIceShieldPrototype), Self());
}

bool PlayerShields::BreakIceShield() {
    if (!mIceSheildObject_ || !mIceSheildObject_->IsSheildActive()) return false;
    // The shield releases a wave of its own, so the enemies are hit twice.
    mIceSheildObject_->HideSheild();
    IceSheildBoom();
    return true;
}

void PlayerShields::IceSheildBoom() {
    const auto bonus = Running<EquipmentBonuses>().GetExtraAdditionInfo(ExtraSkillType::eExtraHurtEnemyBySheidBoom);
    if (!bonus) return;

    Player& plane = Self();
    Blast blast{.attack = plane.GetAttackValue(),
                .buff = BuffRecords::CreateBufCreatorFrom(BufType::eIce, bonus->linkRow, bonus->first, bonus->second)};
    // The buff carries the same attack value as the blast, and its hold time is scaled by the
    // plane's factor: 2 seconds at 1.5 become 3.
    blast.buff.mAttackValue_ = blast.attack;
    blast.buff.mEffectHoldTime_ *= plane.DebuffTimeFactor();
    plane.ReleaseShockWave(blast, bonus->first * Player::kReachPerPoint, "Fx_ShockWave_Ice");
}

void PlayerShields::InitReboundShield(const StageSkill& skill) {
    if (std::exchange(mReboundBullet_, true)) return;
    mReboundTimer_ = 0.f;
    isReboundRecharge_ = false;
    // Both lengths come in hundredths of a second and the attack change in percent: 500 gives 5
    // seconds, 150 gives 1.5.
    mReboundVaildTime_ = skill.mLinkedDuration_ / 100.f;
    mReboundRechargeTime_ = skill.mLinkedIntervalTime_ / 100.f;
    mReboundAtkChangeV_ = skill.mLinkedValue1_ * 0.01f;

    mReboundShieldObject_ = Raise<ReboundShield>(PooledEffect::Prototype("ReboundShelid"), Self());
    if (mReboundShieldObject_) mReboundShieldObject_->SetState(ReboundShield::ReboundState::eHold);
}

void PlayerShields::DoReboundShieldLogic(float dt) {
    using enum ReboundShield::ReboundState;
    if (!mReboundBullet_) return;
    const auto phase = [this] { return isReboundRecharge_ ? mReboundRechargeTime_ : mReboundVaildTime_; };

    mReboundTimer_ += dt;
    if (mReboundTimer_ >= phase()) {
        mReboundTimer_ = 0.f;
        isReboundRecharge_ = !isReboundRecharge_;
        if (mReboundShieldObject_) mReboundShieldObject_->SetState(isReboundRecharge_ ? eExplode : eHold);
    }
    // The ring fills during the hold and empties during the recharge, without a jump between them.
    // With a hold of 5 seconds and a recharge of 10, it shows 2 of 5 after 2 seconds, 10 of 10 at
    // the flip, and 6 of 10 four seconds later.
    if (mReboundShieldObject_)
        mReboundShieldObject_->SetPercent(isReboundRecharge_ ? phase() - mReboundTimer_ : mReboundTimer_, phase());
}

void PlayerShields::InitRotateShield() {
    if (mRotateSheildRootTransform_) return;
    // Not under the plane, so that it does not bank with it.
    if (const Handle<Node> prefab = Assets::LoadPrefab("ScenePrefab/RotateShield"))
        mRotateSheildRootTransform_ = Instantiate(*prefab);
    DoRotateSheildLogic();
}

void PlayerShields::DoRotateSheildLogic() {
    if (mRotateSheildRootTransform_) mRotateSheildRootTransform_->SetPosition(Self().mCurTransform_->Position());
}

void PlayerShields::AddForceShield() {
    auto& weapons = Self().mAttachedBulletEmitterGroupSaver_;
    if (weapons.contains(StageSkillType::ePlayerForceShield)) return;
    const Handle<Node> field = Self().AttachEffect("ScenePrefab/ForceShield");
    if (!field) return;

    if (const auto weapon = field->GetComponent<BulletEmitterGroup>()) {
        weapons[StageSkillType::ePlayerForceShield] = weapon;
    } else {
        // Without an emitter group it cannot be a weapon; no entry is left behind, so a later call
        // tries again.
        field->Destroy();
    }
}

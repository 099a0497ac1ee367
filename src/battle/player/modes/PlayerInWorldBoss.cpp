/*
 * Handles hits, protection, dodging and death for one fleet plane. PlayerModeVariants adds it and
 * calls InitWith, which ties the collider, the model's materials and a bar of its own to it. A hit
 * acts through DoBeAttackLogic, and Update then runs the protection timer before it looks at the
 * HP. The protection and the roll both work by switching the same collider off and on again.
 */
#include "battle/player/modes/PlayerInWorldBoss.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/objects/ModelNodes.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/health/PlayerHpbar.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/CameraShake.h"

REGISTER_CLASS(PlayerInWorldBoss, BattleObject);

namespace {

/// How long the boss takes to enter.
constexpr float kWaitSeconds = 8.2f;
constexpr float kRollSeconds = 0.5f;
/// This prototype, or the next.
constexpr int kFirstExplosion = 79;
constexpr float kExplosionScale = 2.f;

}  // namespace

// Must run while the leader still has its bar, because the plane's own bar is a copy of it;
// InitAllPlaneInWorldBoss destroys the leader's bar only after the whole fleet is made. The
// collider may sit on a child node, so its trigger is pointed back at this object.
void PlayerInWorldBoss::InitWith(Handle<Player> leader, int hp) {
    mHp_ = mMaxHp_ = hp;
    mFather_ = leader;
    mModelMaterialNodes_ = GetNode().GetComponentsInChildren<ModelMaterialNode>(Search::eIncludeInactive);
    mColliderCom_ = GetComponentInChildren<Collider2D>();
    if (const auto relay = mColliderCom_ ? mColliderCom_->GetComponent<BeAttackTrigger>() : nullptr)
        relay->mTaget_ = this;

    if (leader->mHpBar_) {
        mExPlaneHpBar_ = Instantiate(leader->mHpBar_->GetNode(), GetNode())->GetComponent<PlayerHpbar>();
        mExPlaneHpBar_->GetNode().SetActive(false);
        mExPlaneHpBar_->SetPercent(hp, hp);
    }
    CallAfter(Seconds(kWaitSeconds), [this] {
        if (mExPlaneHpBar_) mExPlaneHpBar_->GetNode().SetActive(true);
        if (mFather_) mFather_->SetEmitterPause(false);
    });
}

void PlayerInWorldBoss::Update() {
    DoBeAttackProtectTimeLogic(Time::Delta());
    DoCheckHpLogic();
}

void PlayerInWorldBoss::SetColliderEnabled(bool enabled) {
    if (mColliderCom_) mColliderCom_->SetEnabled(enabled);
}

void PlayerInWorldBoss::DoBeAttackLogic(Handle<AttackerAndAttackable> attacker) {
    // Tested before the base logic, so a hit during the protection has no effect at all.
    if (mBeAttackProtectTimer_ > 0.f) return;
    BattleObject::DoBeAttackLogic(attacker);
    // A dodged hit ends here: it starts the roll, but no shake, blink or protection timer.
    if (mIsDodgeOneAtkTime_) return Roll();

    Manager<CameraShake>().ShakeCamera(mBeAtkShakeDuration_, mBeAtkShakePositionOffset_, mBeAtkShakeRotationStrength_);
    mShowBeAttackEffect_ = true;
    mBeAttackProtectTimer_ = mBeAttackProtectTime_;
    SetColliderEnabled(false);
}

void PlayerInWorldBoss::Roll() {
    // A second dodge during a roll changes nothing, so the turns do not add up. The turn is
    // relative and a full 360 degrees either way, which leaves the plane at the angle it began
    // with.
    if (std::exchange(mIsDodgeEffectRunning_, true)) return;
    SetColliderEnabled(false);
    const float turn = Random::Range(0, 2) == 0 ? 360.f : -360.f;
    Tween(this).RotateLocal(GetNode(), kUp * turn, kRollSeconds).Relative().OnComplete([this] {
        mIsDodgeEffectRunning_ = false;
        SetColliderEnabled(true);
    });
}

void PlayerInWorldBoss::DoBeAttackProtectTimeLogic(float dt) {
    if (mBeAttackProtectTimer_ <= 0.f) return;
    mBeAttackProtectTimer_ -= dt;
    if (mBeAttackProtectTimer_ <= 0.f) SetColliderEnabled(true);
    if (!mShowBeAttackEffect_) return;

    // The frame that ends the protection writes full alpha, so the plane is not left half faded by
    // the last blink.
    const float alpha = mBeAttackProtectTimer_ > 0.f ? PlayerProtection::BlinkAlpha(mBeAttackProtectTimer_) : 1.f;
    for (const auto& node : mModelMaterialNodes_) {
        if (node) node->SetColor(kWhite.WithAlpha(alpha));
    }
}

void PlayerInWorldBoss::DoCheckHpLogic() {
    if (mExPlaneHpBar_ && mExPlaneHpBar_->curHP != mHp_) mExPlaneHpBar_->SetPercent(mHp_, mMaxHp_);
    // mIsDead_ lets the death run once, so that a plane is not booked as lost again.
    if (mHp_ >= 1 || mIsDead_) return;

    if (HasBufEffectorByType(BufType::eIce)) RemoveBufEffectorByType(BufType::eIce);
    ShowDeadEffect();
    DoWhenDeadLogic();
    mIsDead_ = true;
}

void PlayerInWorldBoss::ShowDeadEffect() {
    const Handle<Node> prototype = PooledEffect::Prototype(kFirstExplosion + Random::Range(0, 2));
    const Handle<Node> effects = Manager<SceneRegistry>().GetRegisterGameObject("EffectNode");
    // The explosion hangs under the shared effect node and not under the plane, so it still shows
    // when the plane's node is switched off below. The loss is counted even if no explosion could
    // be placed.
    if (const Handle<Node> explosion = PooledEffect::Place(prototype, GetNode().Position(), effects)) {
        explosion->SetName("Death_boom");
        explosion->SetLocalScale(Vec3(kExplosionScale));
    }
    GetNode().SetActive(false);
    CountLoss();
}

void PlayerInWorldBoss::CountLoss() {
    WorldBossRun& run = Manager<WorldBossRun>();
    // The loss is booked before the run is asked whether the battle is over, so the last plane
    // counts towards the answer.
    run.PlaneDeadCountInWorldBoss(1);
    if (run.WorldBossIsGameOver()) run.WorldBossGameOver(0.f);
}

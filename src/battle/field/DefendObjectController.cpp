/*
 * Moves a barrier between a lowest and a resting height and handles what its two child colliders
 * report. Something entering the enemy collider is killed and pushes the barrier down; something
 * staying in the player collider is dealt damage. Update wins the height back in small steps while
 * the current battle allows it, and SetPos can place the barrier from outside. Height changes made
 * at once go through SetHeight, and hits and SetPos also shake the barrier.
 */
#include "battle/field/DefendObjectController.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/enemies/Enemy.h"
#include "battle/player/Player.h"
#include "data/Tables.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CombatServices.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/CameraShake.h"
#include "game/flow/show/GameSounds.h"
#include "tables/Enemy.h"

namespace {

constexpr float kShakeSeconds = 1.f;
constexpr float kShakeDegrees = 10.f;
constexpr float kCameraShakeSeconds = 0.5f;
constexpr Vec3 kCameraShakeOffset{0.2f, 0.2f, 0.f};
constexpr float kCameraShakeDegrees = 1.f;
constexpr float kCameraShakeDelay = 0.1f;

Handle<AttackerAndAttackable> TargetOf(const Collider2D& collider) {
    const auto trigger = collider.GetComponent<BeAttackTrigger>();
    return trigger ? trigger->mTaget_ : nullptr;
}

/// It takes its revenge, if it has one, and its death earns the player nothing.
void MarkAsCrashed(Enemy& enemy) {
    // The enemy's row in the main data set names an emitter, and zero or less means that it has
    // none. The emitter is created at the enemy's position, before the enemy is killed.
    if (const auto info = enemy.mInfo_) {
        const Column<int> column{{DataSet::eMain, info->mGameDataGroup}, tables::Enemy::BarrierEmitter.index};
        const int emitter = Cell(column, info->mGameDataIndex);
        if (emitter > 0)
            Manager<CombatServices>().CreateBulletEmitter(emitter, &enemy, enemy.GetNode().Position(), true);
    }
    // StopEnemy calls this before it sets the HP to zero, so these flags are already in place when
    // the death is handled.
    enemy.mCanShowFallOffEffect_ = false;
    enemy.mCheckStageSkill_ = false;
    enemy.mIsHitShieldDie_ = true;
}

}  // namespace

void DefendObjectController::OnStart() {
    mDefendEnemyCollider_ = GetComponentInChildren<DefendEnemyCollider>();
    mDefendPlayerCollider_ = GetComponentInChildren<DefendPlayerCollider>();
    // Either child may be absent, and then that half of the behaviour is simply left out.
    if (mDefendEnemyCollider_) {
        mDefendEnemyCollider_->OnTriggerEnter2DCallBack_.Add(this, [this](Collider2D& other) { StopEnemy(other); });
    }
    if (mDefendPlayerCollider_) {
        mDefendPlayerCollider_->OnTriggerStay2DCallBack_.Add(this, [this](Collider2D& other) { HurtPlane(other); });
    }
    SetHeight(mYMaxValue_);
}

void DefendObjectController::Reset() {
    GetNode().SetPosition({0.f, mYMaxValue_, 0.f});
    GetNode().SetRotation(kNoRotation);
}

void DefendObjectController::Update() {
    const float y = GetNode().Position().y;
    // At the resting height the timer stands still.
    if (y >= mYMaxValue_ || !Manager<CurrentBattle>().mDoDefendObjectControllerLogic_) return;
    mTimer_ += Time::Delta();
    if (mTimer_ <= mRestoreTime_) return;
    mTimer_ = 0.f;
    // The cap keeps the last step from overshooting: with a maximum of 2, a step of 0.01 from
    // 1.995 ends at 2.
    SetHeight(std::min(y + mRestoreYChangeValue_, mYMaxValue_));
}

void DefendObjectController::SetPos(float v, float time) {
    // With heights from -4 to -2, a `v` of 0.25 gives -3.5.
    const float y = Lerp(mYMinValue_, mYMaxValue_, v);
    if (time == 0.f) {
        SetHeight(y);
    } else {
        Tween(this).Move(GetNode(), Axis::eY, y, time);
    }
    Shake();
}

void DefendObjectController::StopEnemy(Collider2D& other) {
    const Handle<AttackerAndAttackable> target = TargetOf(other);
    if (!target) return;
    if (auto* enemy = dynamic_cast<Enemy*>(target.Get())) {
        // Bosses, and enemies with the effect switched off, pass without a sound, a push or a
        // death. A target that is not an Enemy skips this check and is stopped like the rest.
        if (enemy->mIsBoss() || !enemy->mDefendEnemyColliderEffect_) return;
        MarkAsCrashed(*enemy);
    }
    Manager<GameSounds>().PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_HitShield_String);
    Manager<CameraShake>().ShakeCamera(kCameraShakeSeconds, kCameraShakeOffset, kCameraShakeDegrees, kCameraShakeDelay);
    target->SetHp(0);
    // The change is negative by default, hence the lower bound: with a minimum of -4, a push of
    // -0.1 from -3.95 stops at -4.
    SetHeight(std::max(GetNode().Position().y + mBeAttackYChangeValue_, mYMinValue_));
    Shake();
}

void DefendObjectController::HurtPlane(Collider2D& other) const {
    const Handle<AttackerAndAttackable> target = TargetOf(other);
    if (!target) return;
    // Protection is looked up on a Player only; other targets go straight on to the damage.
    if (const auto* plane = dynamic_cast<Player*>(target.Get()); plane && plane->IsInBeAttackProtectState()) return;

    const auto attacker = Manager<SceneRegistry>().GetDynamicAttackerAndAttackable();
    // The reset comes first so that it cannot undo the attack value and tag set below.
    attacker->Reset();
    // By default, a maximum HP of 1000 gives 0.05 * 1000 + 10 = 60.
    attacker->SetAttackValue(mPlayerHpChangeRate_ * static_cast<float>(target->GetMaxHp()) + mPlayerHpChangeValue_);
    attacker->mTagID_ = AttackerAndAttackable::kIgnoreReduceHurtTag;
    target->DoBeAttackLogic(attacker);
}

void DefendObjectController::SetHeight(float y) {
    const Vec3 at = GetNode().Position();
    GetNode().SetPosition({at.x, y, at.z});
}

void DefendObjectController::Shake() {
    if (!mEnableShakeRotation_) return;
    // A new hit replaces the running shake instead of adding to it. The node serves as the id,
    // which the height tween in SetPos does not carry, so that move goes on.
    Tweens::WithId(GetNode()).Kill();
    // The barrier is set upright at the end, so no leftover tilt remains.
    Tween(this).ShakeRotation(GetNode(), Vec3(kShakeDegrees), kShakeSeconds).SetId(GetNode()).OnComplete([this] {
        GetNode().SetRotation(kNoRotation);
    });
}

REGISTER_CLASS(DefendEnemyCollider, Component);
REGISTER_CLASS(DefendPlayerCollider, Component);
REGISTER_CLASS(DefendObjectController, Component, mYMaxValue_, mYMinValue_, mBeAttackYChangeValue_,
               mRestoreYChangeValue_, mRestoreTime_, mPlayerHpChangeRate_, mPlayerHpChangeValue_,
               mEnableShakeRotation_);
REGISTER_METHODS(DefendObjectController, Reset);

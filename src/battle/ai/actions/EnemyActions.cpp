/*
 * Runs the enemy's actions on components that are looked up when an action acts, not when it is
 * built. The two emitter actions share one path: EmitterAction finds the weapon and works out the
 * position, and the subclass's Switch decides what happens to the emitter there. The animation
 * actions reach the animator through the enemy, and one of them also drives the laser.
 */
#include "battle/ai/actions/EnemyActions.h"

#include "battle/ai/AIContext.h"
#include "battle/ai/AIUtil.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/enemies/weapons/EnemyLinkLaser.h"
#include "data/scene/EnemyInfomation.h"

namespace {

constexpr int kStretchAnimation = 4;
constexpr int kShrinkAnimation = 7;
constexpr float kStretchedLength = 1.4f;
constexpr float kShrunkLength = 1.f;
constexpr float kStretchSeconds = 1.f;

Handle<EnemyAnimatorController> AnimatorOf(Handle<Enemy> enemy) {
    return enemy ? enemy->mEnemyAnimatorController_ : nullptr;
}

// A group on the owner itself wins; the enemy's own group is used only when there is none.
Handle<BulletEmitterGroup> WeaponOf(const AIContext& con) {
    if (const auto own = con.GetOwnerComponent<BulletEmitterGroup>()) return own;
    const auto enemy = con.GetOwnerComponent<Enemy>();
    return enemy ? enemy->mEmitterGroup_ : nullptr;
}

}  // namespace

void EmitterAction::Act(AIMachine&, AIContext& con) {
    // Found once and then kept; as long as there is no weapon, the next run looks again.
    if (!mBEG_) mBEG_ = WeaponOf(con);
    if (!mBEG_ || !mBEG_->mBulletEmitterGroupAsset_) return;
    const int main = mBEG_->mBulletEmitterGroupAsset_->mMainEmitterIndex_;
    // With the main emitter at 2, the numbers 1 and 2 give positions 0 and 1, and 3 stays 3, so no
    // positive number reaches position 2. A negative main index leaves the numbers as they are.
    Switch(*mBEG_, main >= 0 && mEmitterIndex_ <= main ? mEmitterIndex_ - 1 : mEmitterIndex_);
}

void ActionActiveEmitter::Switch(BulletEmitterGroup& weapon, int position) const {
    weapon.ResetEmitter(position);
}

void ActionInactiveEmitter::Switch(BulletEmitterGroup& weapon, int position) const {
    // The group may have no emitter at this position, and then nothing is silenced.
    if (const auto emitter = weapon.GetEmitterByIndex(position)) emitter->SetActived(false);
}

void ActionPlayAniAction::Act(AIMachine&, AIContext& con) {
    if (const auto animator = AnimatorOf(con.GetOwnerComponent<Enemy>())) animator->PlayAnimation(mActionID_);
}

void ActionPlayAniActionAndPlayState::Act(AIMachine&, AIContext& con) {
    if (con.GetOwnerObject()) Play(*con.GetOwnerObject(), mActionID_);
}

void ActionPlayAniActionAndPlayState::Play(Node& owner, int animation) {
    const auto enemy = owner.GetComponent<Enemy>();
    if (const auto animator = AnimatorOf(enemy)) animator->PlayAnimation(animation);

    // The rest is for linked lasers; an enemy without info counts as another type.
    if (!enemy || !enemy->mInfo_ || enemy->mInfo_->mType != EnemyInfomation::eLinkedLaser) return;
    const auto laser = owner.GetComponentInChildren<EnemyLinkLaser>();
    // Only these two animations touch the length; others leave the laser as it is.
    if (laser && animation == kStretchAnimation) laser->SetLaserLength(kStretchedLength, kStretchSeconds);
    if (laser && animation == kShrinkAnimation) laser->SetLaserLength(kShrunkLength, kStretchSeconds);
}

void ActionPlayAniActionAndPlayStateByEmitterIndex::Act(AIMachine&, AIContext& con) {
    const auto animator = AnimatorOf(con.GetOwnerComponent<Enemy>());
    if (animator) animator->PlayAnimation(mEmitterIndex_, mActionID_);
}

void ActionObjectDie::Act(AIMachine&, AIContext& con) {
    if (const auto enemy = con.GetOwnerComponent<Enemy>()) enemy->DoDeadLogic();
}

void ActionSetObjectInvincible::Act(AIMachine&, AIContext& con) {
    if (const auto enemy = con.GetOwnerComponent<Enemy>()) enemy->SetIgnoreAttackTime(mTime_, true);
}

void ActionSetObjectInvincibleToggle::Act(AIMachine&, AIContext& con) {
    if (const auto enemy = con.GetOwnerComponent<Enemy>()) enemy->SetIgnoreAttackLogic(mInvincible_, false);
}

void ActionDisableEnemyCollider::Act(AIMachine&, AIContext& con) {
    const auto enemy = con.GetOwnerComponent<Enemy>();
    if (!enemy) return;
    enemy->SetCollidersEnable(false);
    Tween(enemy).AppendInterval(AIUtil::SecondsOf(mTime_)).AppendCallback([enemy] { enemy->SetCollidersEnable(true); });
}

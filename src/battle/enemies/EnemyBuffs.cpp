/*
 * Puts buffs on an enemy, takes them off and carries out the freezes that some of them bring. A
 * new buff has to pass the ignore list, the invulnerability check, a boss's lockout and the base
 * class, in that order. Once on, it updates the freezes, may draw a second buff and shows on the
 * hit point bar. Removal runs through the same freeze logic.
 */
#include "battle/bullets/emitters/BEG_BE_FaceToTarget.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyHpBar.h"
#include "battle/enemies/movement/BumpToObject.h"
#include "battle/enemies/movement/MoveChangeDir.h"
#include "battle/objects/BattleFacts.h"
#include "data/skills/ExtraSkillType.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/behaviour/BehaviourOwner.h"

bool Enemy::AddBufEffectorByType(int type, BufEffector be) {
    const bool immune = std::ranges::count(mDebufIgnoreList_, type) > 0;
    if (immune || mIgnoreAttackLogic_) return false;
    if (mIsBoss() && !PassBossLockout(type, be.mEffectHoldTime_)) return false;
    if (!BattleObject::AddBufEffectorByType(type, be)) return false;

    FollowFreezes(type, true);
    AddExtraBuff();
    if (!mHpBar_) ShowEnemyHpBar();
    if (mHpBar_) mHpBar_->AddBuf(type);
    return true;
}

void Enemy::RemoveBufEffectorByType(int type) {
    BattleObject::RemoveBufEffectorByType(type);
    FollowFreezes(type, false);
    if (mHpBar_) mHpBar_->RemoveBuf(type);
}

// A pass books the next lockout at once. A buff that holds for 3 seconds and passes at time 100
// books 100 + 10 + 3, so its type is refused up to and including 113.
bool Enemy::PassBossLockout(int type, float holdSeconds) {
    const double* until = mBossBufCountDownTimeDict_.TryGet(type);
    if (until && Time::Now() <= *until) return false;
    mBossBufCountDownTimeDict_[type] = Time::Now() + BOSS_BUFF_TRIGGER_INTERVAL_TIME + holdSeconds;
    return true;
}

void Enemy::FollowFreezes(int changedType, bool present) {
    // Ice and electricity each come in two types, and either one keeps the freeze up.
    const auto decides = [&](int one, int other) {
        // With both ice types on, losing one changes nothing, since the other is still there;
        // losing the second ends the freeze.
        return (changedType == one && !HasBufEffectorByType(other)) ||
               (changedType == other && !HasBufEffectorByType(one));
    };
    if (decides(BufType::eIce, BufType::eIceFromEquip)) mIsFreezeMoveAction(present);
    if (decides(BufType::eElectric, BufType::eElectricFromEquip)) mIsFreezeEmitAction(present);
}

void Enemy::AddExtraBuff() {
    // The extra buff comes back here through AddBufEffectorByType. It finds the flag false, sets
    // it to true again and stops, so extras do not chain.
    if (!std::exchange(anotherBuf, true) || BattleFacts::Bonus(ExtraSkillType::eExtraRatioBufWhenBufExecute) <= 0)
        return;
    std::vector<BufEffector> candidates = BattleFacts::ExtraBuffs();
    std::erase_if(candidates, [this](const BufEffector& buff) { return HasBufEffectorByType(buff.mType_); });
    if (candidates.empty()) return;

    anotherBuf = false;
    BufEffector extra = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (const auto plane = BattleFacts::Plane()) extra.mAttackValue_ = plane->GetAttackValue();
    AddBufEffectorByType(extra.mType_, extra);
}

void Enemy::mIsFreezeMoveAction(bool freeze) {
    mIsFreezeMoveAction_ = freeze;
    if (mTimelineDirector_) freeze ? mTimelineDirector_->Pause() : mTimelineDirector_->Resume();
    for (const auto& aim : GetNode().GetComponentsInChildren<BEG_BE_FaceToTarget>()) aim->SetEnabled(!freeze);
    if (const auto steering = GetComponent<MoveChangeDir>()) steering->SetEnabled(!freeze);
    SetPauseAdditionScript(freeze);
    // Tweens on the node and tweens that have it as their id, as TweenTask sets it, are looked up
    // separately, so both sets are needed.
    for (const Tweens& tweens : {Tweens::On(GetNode()), Tweens::WithId(GetNode())}) {
        freeze ? tweens.Pause() : tweens.Resume();
    }
    for (const Tween& tween : {mAI_Use_MoveSequence_, mAI_Use_RotateSequence_}) freeze ? tween.Pause() : tween.Resume();
    SetPauseAnimation(freeze);
    if (mEmitterGroup_) mEmitterGroup_->SetFreezeMove(freeze);
}

void Enemy::mIsFreezeEmitAction(bool freeze) {
    mIsFreezeEmitAction_ = freeze;
    if (mEmitterGroup_) mEmitterGroup_->SetPauseEmit(freeze);
}

void Enemy::SetPauseAdditionScript(bool pause) {
    SetAIEnabled(!pause);
    // The list type is spelled out because the three handles differ in type and none could be
    // deduced.
    for (const Handle<Component>& script : std::initializer_list<Handle<Component>>{mBumpCom_, mFSMCom_, mBTCom_}) {
        if (script) script->SetEnabled(!pause);
    }
}

void Enemy::SetPauseAnimation(bool pause) {
    // Thawing sets the speed to 1; an earlier speed is not remembered.
    if (mAniCom_) mAniCom_->SetSpeed(pause ? 0.f : 1.f);
}

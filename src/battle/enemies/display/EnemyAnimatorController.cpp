/*
 * Looks up an animation number in a table and cross-fades the matching animator to the state found
 * there. One table serves the body's animator, and another, by emitter and action, serves models
 * with several animators. HasPlayedOut lets a caller wait for the end of a state.
 */
#include "battle/enemies/display/EnemyAnimatorController.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/data/Register.h"

namespace {

constexpr float kBodyFade = 0.2f;
constexpr float kGunFade = 0.1f;
constexpr float kNearlyOver = 0.95f;

}  // namespace

bool EnemyAnimatorController::HasPlayedOut(Handle<Animator> animator) {
    // During a cross-fade the answer is no, so the state being left is not taken for the one asked
    // for.
    if (!animator || animator->IsInTransition()) return false;
    const Animator::StateInfo stateInfo = animator->CurrentState();
    // A state of 2 seconds counts as over from 1.9 seconds on. A looping one never does.
    return !stateInfo.loop && stateInfo.normalizedTime >= kNearlyOver;
}

void EnemyAnimatorController::PlayAnimation(int id) {
    if (!mAnimator_) return;
    if (const std::string* state = mAnimatorStateMappingDic_.TryGet(id)) {
        mAnimator_->CrossFade(*state, kBodyFade, 0);
    } else {
        Log::Info("AI 播放动画序号 {0} 失败,未指定 {0} 号动画", id);
    }
}

void EnemyAnimatorController::PlayAnimation(int emitterIndex, int actionId) {
    // With the flag off, the table is ignored even if it is filled. Unlike the body's version, a
    // missing entry here leaves no log message.
    const auto* actions = mUseMulitAnimator_ ? mMulitAnimatorStateMappingDic_.TryGet(emitterIndex) : nullptr;
    if (!actions) return;
    const auto action = std::ranges::find(*actions, actionId, &MulitAnimatorData::mActionID_);
    if (action != actions->end() && action->mAnimator_) action->mAnimator_->CrossFade(action->mStateName_, kGunFade);
}

REGISTER_RECORD(EnemyAnimatorController::MulitAnimatorData, mActionID_, mAnimator_, mStateName_);
REGISTER_CLASS(EnemyAnimatorController, Component, mAnimator_, mAnimatorStateMappingDic_, mUseMulitAnimator_,
               mMulitAnimatorStateMappingDic_);

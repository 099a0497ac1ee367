/*
 * Swings the emitters of a weapon group back and forth without end. Coming under a group starts a
 * delay, after which the chosen emitters begin one after another, each with its own looping tween.
 */
#include "battle/enemies/weapons/BulletEmitters_MulitRotateController.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"

// A copy that BulletEmitterGroupAssetExtend makes gets its group in a separate SetParent. Under a
// parent that is no group, nothing starts.
void BulletEmitters_MulitRotateController::OnParentChanged() {
    const Handle<Node> parent = GetNode().Parent();
    const Handle<BulletEmitterGroup> group = parent ? parent->GetComponent<BulletEmitterGroup>() : nullptr;
    if (!group) return;
    mBEG_ = group;
    mVaild_ = true;
    // A timer, as an enemy is hidden right after its weapons are made.
    CallAfter(Seconds(mStartDelayTime_), [this] { StartSwings(); });
}

void BulletEmitters_MulitRotateController::StartSwings() {
    // Counts only the emitters that take part: with indexes 1 and 3 and a delay of 0.5, emitter 1
    // starts at 0 and emitter 3 at 0.5 seconds.
    float started = 0.f;
    for (int index = 0; mBEG_ && index < mBEG_->GetEmitterCount(); ++index) {
        if (mUsemTargetEmitterIndexes_ && !std::ranges::count(mTargetEmitterIndexes_, index)) continue;
        Tween(this).AppendInterval(mEachEmitterDelayTime_ * started++).AppendCallback([this, index] { Swing(index); });
    }
}

void BulletEmitters_MulitRotateController::Swing(int emitterIndex) {
    // Looked up again after the delay, as the group or the emitter may be gone by then.
    const Handle<BulletEmitter> emitter = mBEG_ ? mBEG_->GetEmitterByIndex(emitterIndex) : nullptr;
    if (!emitter) return;
    Node& node = emitter->GetNode();
    node.SetLocalEuler(mEachEmitterStartRotation_);
    // Each of the two legs takes mRotateTime_, so one round lasts twice that.
    Tween(this)
        .Append(Tween(this).RotateLocal(node, mEachEmitterChangeLooptRotation_, mRotateTime_))
        .Append(Tween(this).RotateLocal(node, -mEachEmitterChangeLooptRotation_, mRotateTime_))
        .Loop(Tween::kForever)
        .SetId(GetNode());
}

REGISTER_CLASS(BulletEmitters_MulitRotateController, Component, mStartDelayTime_, mEachEmitterDelayTime_,
               mEachEmitterStartRotation_, mEachEmitterChangeLooptRotation_, mUsemTargetEmitterIndexes_,
               mTargetEmitterIndexes_, mRotateTime_);

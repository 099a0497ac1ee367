/*
 * Applies an enemy's bindings to the emitters of its weapon group. For each emitter that has an
 * asset, it first mounts the emitter on the model if there is an entry for its index, then chooses
 * its two sounds and gives it a changed copy of the asset. Turning the whole enemy towards a
 * target is separate and is handed to another component.
 */
#include "battle/enemies/weapons/BulletEmitterBindDatas.h"

#include "battle/bullets/emitters/BEG_BE_FaceToTarget.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/animation/animator/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"

namespace {

using Clip = BulletEmitterBindDatas::Clip;

void Mount(BulletEmitter& emitter, const BulletEmitterBindDatas::BindData& bind) {
    if (!bind.mBindTransform_ || !bind.mBindEmitterTransform_) return;
    Node& node = emitter.GetNode();
    // The local position, rotation and scale are all written, so nothing of the emitter's former
    // placing is left and only mOffset_ takes it off its new parent.
    node.SetParent(bind.mBindEmitterTransform_, Keep::eLocal);
    node.SetLocalPosition(bind.mOffset_);
    node.SetLocalRotation(kNoRotation);
    node.SetLocalScale(Vec3(1.f));
    // An entry without an animator leaves the emitter's own animator settings alone, and the same
    // goes for the rotation settings below.
    if (bind.mBindAnimator_) {
        emitter.mBindAnimator_ = bind.mBindAnimator_;
        emitter.mBindAniLayerIndex_ = bind.mAnimatorLayerIndex_;
        emitter.mBindAniEmitStateName_ = bind.mEmitterAniStateName_;
    }
    if (bind.mIsUseEmitterRotation_) {
        emitter.ShowObject_ = bind.mBindTransform_;
        emitter.mShowObjectRotateAsxis_ = bind.mRotateAxis_;
        emitter.mShowObjectRotateOffset_ = bind.mRotateAngleOffset_;
        emitter.mShowObjectRotateRateValue_ = bind.mRotateRateValue_;
    }
}

/// Null leaves the emitter its own sound.
Clip Choose(const OrderedMap<int, Clip>& special, int index, const Clip& usual) {
    // An entry that holds null still counts. If index 2 is listed with null, emitter 2 gets null
    // even when there is a usual sound, while an unlisted emitter 3 gets the usual one.
    const Clip* own = special.TryGet(index);
    return own ? *own : usual;
}

}  // namespace

void BulletEmitterBindDatas::DoCheckBulletEmitterBindDataLogic(Node& enemy, Handle<BulletEmitterGroup> group) const {
    // Done before the loop and apart from the group, so an enemy without weapons can turn as well.
    if (mAddFaceTargetScript_) AddFacing(enemy);
    for (int index = 0; group && index < group->GetEmitterCount(); ++index) {
        const Handle<BulletEmitter> emitter = group->GetEmitterByIndex(index);
        if (!emitter || !emitter->mBulletEmitterAsset_) continue;
        if (const BindData* bind = mBindDataSave_.TryGet(index)) Mount(*emitter, *bind);

        const Clip wave = Choose(mSpecialBindShotEachWaveAudioClipsSaver_, index, mDefaultBindShotEachWaveAudioClip_);
        const Clip shot = Choose(mSpecialBindShotAudioClipsSaver_, index, mDefaultBindShotAudioClip_);
        // With nothing to change, the emitter stays on the shared asset and no copy is made.
        if (!wave && !shot) continue;
        // Other enemies fire the same asset, and keep their own sounds.
        const auto asset = std::make_shared<BulletEmitterAsset>(*emitter->mBulletEmitterAsset_);
        if (wave) asset->mEachWaveEmitSoundClip_ = wave;
        if (shot) asset->mEmitSoundClip_ = shot;
        // Set last, so the emitter receives the copy with its sounds already in place.
        emitter->SetBulletEmitterAsset(asset);
    }
}

void BulletEmitterBindDatas::AddFacing(Node& enemy) const {
    // Reuses the component if the enemy has one, so a second call updates its settings instead of
    // adding another.
    const auto face = enemy.GetOrAddComponent<BEG_BE_FaceToTarget>();
    face->mUseLayerMask_ = true;
    face->mFollowLayerMask_ = mFaceLayerObject_;
    face->mSerchRadius_ = mSerchRadius_;
    face->mAngleOffset_ = mFaceAngleOffset_;
    face->mFollowChangeAngleRate_ = mFaceChangeRate_;
    face->mGoAngleWhenNoTarget_ = true;
    face->mAngleWhenNoTarget_ = 0.f;
}

REGISTER_RECORD(BulletEmitterBindDatas::BindData, mBindTransform_, mBindEmitterTransform_, mOffset_, mBindAnimator_,
                mAnimatorLayerIndex_, mEmitterAniStateName_, mIsUseEmitterRotation_, mRotateAxis_, mRotateAngleOffset_,
                mRotateRateValue_);
REGISTER_CLASS(BulletEmitterBindDatas, Component, mBindDataSave_, mDefaultBindShotAudioClip_,
               mDefaultBindShotEachWaveAudioClip_, mSpecialBindShotAudioClipsSaver_,
               mSpecialBindShotEachWaveAudioClipsSaver_, mAddFaceTargetScript_, mFaceLayerObject_, mFaceAngleOffset_,
               mSerchRadius_, mFaceChangeRate_, mSerchType_, mStaticSaveCount_);
REGISTER_CLASS(BulletEmitterBindData, Component);

/*
 * Each frame it searches for the nearest collider on the chosen layers, turns the direction to it
 * into an angle and eases one Euler axis of the node towards that angle. The layer and the rate
 * are plain fields, so an owner can set them and call Update itself for an immediate step. With no
 * target the node keeps its angle, unless a rest angle is switched on.
 */
#include "battle/bullets/emitters/BEG_BE_FaceToTarget.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

void BEG_BE_FaceToTarget::OnCreate() {
    mCurTrans_ = GetNode();
    const Handle<BulletEmitter> emitter = GetComponent<BulletEmitter>();
    const BulletEmitterAsset* asset = emitter ? emitter->BulletEmitterAsset_().get() : nullptr;
    if (!asset || !asset->mEnableFollowMode_) return;

    // An enemy's emitter fires at the target, whatever its emit angle.
    const int layer = asset->mCollideLayer_;
    if (layer == BattleLayer::eEnemyNormalBullet || layer == BattleLayer::eEnemyCanCollideBullet) {
        // Emit angles run counter-clockwise from up, so an emit angle of 180 already points down
        // and gives 0, while 0 gives 180 and brings the upper side round.
        mAngleOffset_ = 180.f - asset->mEmitAngle_;
    }
}

void BEG_BE_FaceToTarget::Update() {
    if (!mCurTrans_) mCurTrans_ = GetNode();
    const int mask = mUseLayerMask_ ? mFollowLayerMask_.value : static_cast<int>(MaskOfLayer(mFollowLayer_));
    if (mask < 1) return;

    if (const Handle<Collider2D> target = Aim::Nearest(mCurTrans_->Position(), mSerchRadius_, mask)) {
        const Vec3 angles = mRotationType_ == RotationType::Local ? mCurTrans_->LocalEuler() : mCurTrans_->Euler();
        Turn(angles, AngleTowards(target->GetNode().Position()));
    } else if (mGoAngleWhenNoTarget_) {
        Turn(mCurTrans_->Euler(), mAngleWhenNoTarget_);
    }
}

float BEG_BE_FaceToTarget::AngleTowards(Vec3 target) const {
    Vec3 own = mCurTrans_->Position();
    if (const Handle<Camera> camera = mUseZPosDiffernetAnchorRotate_ ? Camera::Main() : nullptr) {
        const Vec3 eye = camera->GetNode().Position();
        // Projects the height along the camera's line of sight onto the plane z = 0. With the
        // camera at y 0, z -10 and the node at y 4, z 10, this gives 10 * 4 / 20 = 2.
        own.y = std::abs(eye.z) * std::tan(std::atan2(own.y - eye.y, own.z - eye.z));
    }
    const Vec3 direction = Normalized(target - own);
    // The added 90 makes straight below 0: a target there gives -90 + 90, one to the right 0 + 90.
    const float angle = std::atan2(direction.y, direction.x) * kRadToDeg + 90.f;
    return Repeat(mReverseRotation_ ? 360.f - angle - mAngleOffset_ : angle + mAngleOffset_, 360.f);
}

void BEG_BE_FaceToTarget::Turn(Vec3 angles, float goal) {
    const int axis = static_cast<int>(mRotateAxis_);
    if (axis < 0 || axis >= Vec3::length()) return;
    angles[axis] = Aim::Turn(angles[axis], goal, mFollowChangeAngleRate_ * Time::Delta());
    if (mRotationType_ == RotationType::Local) {
        mCurTrans_->SetLocalEuler(angles);
    } else {
        mCurTrans_->SetEuler(angles);
    }
}

REGISTER_ENUM(BEG_BE_FaceToTarget::RotateAxis, X, Y, Z);
REGISTER_ENUM(BEG_BE_FaceToTarget::RotationType, World, Local);
REGISTER_CLASS(BEG_BE_FaceToTarget, Component, mFollowLayer_, mUseLayerMask_, mFollowLayerMask_, mSerchRadius_,
               mFollowChangeAngleRate_, mAngleOffset_, mReverseRotation_, mRotateAxis_, mRotationType_,
               mUseZPosDiffernetAnchorRotate_, mGoAngleWhenNoTarget_, mAngleWhenNoTarget_);

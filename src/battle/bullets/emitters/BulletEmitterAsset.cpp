/*
 * Copies firing patterns and draws their numbers. Each getter passes a base value, its switch and
 * its spread through one helper, so a value with the switch off comes back as it is and one with
 * it on may differ from call to call. There are two ways to copy: one makes a new asset, the other
 * overwrites this one in place but keeps its path and its targeting. Both go down to the bullet
 * asset, so that the two sides do not share one.
 */
#include "battle/bullets/emitters/BulletEmitterAsset.h"

#include "battle/bullets/Aim.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"

namespace {

template <class T>
T Draw(T value, bool isRandom, T spread) {
    return isRandom ? Aim::Spread(value, spread) : value;
}

}  // namespace

std::shared_ptr<BulletEmitterAsset> BulletEmitterAsset::Clone() const {
    auto copy = std::make_shared<BulletEmitterAsset>(*this);
    // The copy constructor shares the bullet with this asset, so it is replaced at once; otherwise
    // a change to the copy's bullet would reach the prototype. Sounds and effect prefabs stay
    // shared.
    if (mBulletAsset_) copy->mBulletAsset_ = mBulletAsset_->Clone();
    return copy;
}

void BulletEmitterAsset::Clone(const BulletEmitterAsset& other) {
    // The whole asset is overwritten and the kept fields are put back from this, so a field added
    // later is taken from the other unless it is restored below.
    const BulletEmitterAsset own = *this;
    *this = other;
    SetPath(own.Path());
    mUseLockTargetPosMode_ = own.mUseLockTargetPosMode_;
    mLockTargetLayer_ = own.mLockTargetLayer_;
    mLockTargetRate_ = own.mLockTargetRate_;
    mEnableFollowMode_ = own.mEnableFollowMode_;
    mFollowLayer_ = own.mFollowLayer_;
    mFollowChangeAngleRate_ = own.mFollowChangeAngleRate_;
    mIsAffectedByFireFocus_ = own.mIsAffectedByFireFocus_;
    // The own bullet goes back first, so that the values are copied into it and not into the
    // other's.
    mBulletAsset_ = own.mBulletAsset_;
    CloneBulletAsset(other.mBulletAsset_.get());
}

void BulletEmitterAsset::CloneBulletAsset(const BulletBaseAsset* other) {
    if (!other) {
        mBulletAsset_ = nullptr;
        return;
    }
    const BulletBaseAsset* own = mBulletAsset_.get();
    // Compares the exact types, so a bullet of the same kind keeps its object and its holders see
    // the new values. A different kind needs a new object.
    if (!own || typeid(*own) != typeid(*other)) {
        const TypeInfo& type = TypeInfo::Of(typeid(*other));
        const std::shared_ptr<void> made = type.makeShared();
        // The pointer shares ownership of the object as it was made but points to its base part,
        // which need not lie at the same address.
        mBulletAsset_ = {made, static_cast<BulletBaseAsset*>(type.CastTo(typeid(BulletBaseAsset), made.get()))};
    }
    mBulletAsset_->Clone(*other);
}

float BulletEmitterAsset::GetEmitAngle() const {
    // An empty list counts as no list. The spread is applied to a picked angle too.
    const int choices = mUseEmitAngleList_ ? static_cast<int>(mEmitAngleList_.size()) : 0;
    const float angle = choices > 0 ? mEmitAngleList_[Random::Range(0, choices)] : mEmitAngle_;
    return Draw(angle, mUseRandomEmitAngle_, mEmitAngleRandom_);
}

float BulletEmitterAsset::GetLiveTime() const {
    // A spread could turn the endless 0 into a real limit, so it is left out there.
    return Draw(mLiveTime_, mUseRandomLiveTime_ && mLiveTime_ > 0.f, mLiveTimeRandom_);
}

float BulletEmitterAsset::GetDelayTime() const {
    return Draw(mCreateDelayTime_, mUseRandomDelayTime_, mCreateDelayTimeRandom_);
}

float BulletEmitterAsset::GetCreateBulletRadius() const {
    return Draw(mCreateBulletRadius_, mUseRandomCreateBulletRadius_, mCreateBulletRadiusRandom_);
}

float BulletEmitterAsset::GetCreateBulletAngle() const {
    return Draw(mCreateBulletAngle_, mUseRandomCreateBulletAngle_, mCreateBulletAngleRandom_);
}

float BulletEmitterAsset::GetEmitRange() const {
    return Draw(mEmitRange_, mUseRandomEmitRange_, mEmitRangeRandom_);
}

float BulletEmitterAsset::GetEmitIntervalTimeEachWave() const {
    // The emitter fires in the frame after its timer runs out, so one frame is taken off. At that
    // frame length a pause of 3 frames is set to 2, counted down in two and ended by a volley in
    // the third. The result may be 0 or less.
    return Draw(mEmitIntervalTimeEachWave_, mUseRandomEmitIntervalTimeEachWave_, mEmitIntervalTimeEachWaveRandom_) -
           Aim::kAuthoredFrame;
}

float BulletEmitterAsset::GetEmitIntervalTimeEachBullet() const {
    return Draw(mEmitIntervalTimeEachBullet_, mUseRandomEmitIntervalTimeEachBullet_,
                mEmitIntervalTimeEachBulletRandom_) -
           Aim::kAuthoredFrame;
}

int BulletEmitterAsset::GetEmitCount() const {
    // As with the life time, 0 gets no spread and stays endless.
    return Draw(mEmitCount_, mUseRandomEmitCount_ && mEmitCount_ >= 1, mEmitCountRandom_);
}

int BulletEmitterAsset::GetEmitCountEachWave() const {
    return Draw(mEmitCountEachWave_, mUseRandomEmitCountEachWave_, mEmitCountEachWaveRandom_);
}

int BulletEmitterAsset::GetEmitCountOneWave() const {
    // A result below 1 is passed on, and the emitter then counts the volley but fires no bullets.
    return Draw(mEmitCountOneWave_, mUseRandomEmitCountOneWave_, mEmitCountOneWaveRandom_);
}

REGISTER_ENUM(BulletEmitterProperty, eLiveTime_, eCreateBulletRadius_, eCreateBulletAngle_, eCreateDelayTime_,
              eEmitCountOneWave_, eEmitAngle_, eEmitRange_, eEmitCount_, eEmitIntervalTimeEachWave_,
              eEmitCountEachWave_, eEmitIntervalTimeEachBullet_, eNormalBulletStartSpeed_);
REGISTER_ENUM(BulletEmitterAsset::BulletEmitterLiveType, eHp, eTime);
REGISTER_ENUM(BulletEmitterAsset::BufType, eNone, eFire, eIce, eElectric, ePoison);
REGISTER_RECORD(BulletEmitterAsset::BulletEmitterBufCreatorData, mBufType_, mEffectHoldTime_, mAttackChangeValue_,
                mEffectTriggerDamageInterval_);
REGISTER_CLASS(BulletEmitterAsset, Asset, mBulletAsset_, mCollideLayer_, mBulletEmitterBufCreatorDatas_, mLiveType_,
               mDestoryType_, mMaxHp_, mLiveTime_, mUseRandomLiveTime_, mLiveTimeRandom_, mCreateDelayTime_,
               mUseRandomDelayTime_, mCreateDelayTimeRandom_, mEmitCount_, mUseRandomEmitCount_, mEmitCountRandom_,
               mEmitCountEachWave_, mUseRandomEmitCountEachWave_, mEmitCountEachWaveRandom_,
               mEmitIntervalTimeEachBullet_, mUseRandomEmitIntervalTimeEachBullet_, mEmitIntervalTimeEachBulletRandom_,
               mEmitIntervalTimeEachWave_, mUseRandomEmitIntervalTimeEachWave_, mEmitIntervalTimeEachWaveRandom_,
               mRunningEmitTimeLock_, mUseSameAngleInWaveMode_, mEmitCountOneWave_, mUseRandomEmitCountOneWave_,
               mEmitCountOneWaveRandom_, mEmitAngle_, mUseEmitAngleList_, mEmitAngleList_, mUseRandomEmitAngle_,
               mEmitAngleRandom_, mEmitRange_, mUseRandomEmitRange_, mEmitRangeRandom_, mCreateBulletRadius_,
               mUseRandomCreateBulletRadius_, mCreateBulletRadiusRandom_, mCreateBulletAngle_,
               mUseRandomCreateBulletAngle_, mCreateBulletAngleRandom_, mUseRadiusCreateBulletMode_,
               mEachWaveEmitSoundClip_, mEmitSoundClip_, mEachWaveEmitEffectPrefabObj_, mEmitEffectPrefabObj_,
               mDeadEffectPrefabObj_, mEmitCheckTargetExist_, mEmitCheckTargetLayer_, mEmitCheckTargetRadius_,
               mUseLockTargetPosMode_, mLockTargetLayer_, mLockTargetRate_, mEnableFollowMode_, mFollowLayer_,
               mFollowChangeAngleRate_, mIsAffectedByFireFocus_);

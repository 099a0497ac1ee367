#pragma once

#include <memory>
#include <vector>

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/BulletBaseAsset.h"
#include "battle/bullets/BulletEnums.h"
#include "engine/assets/Asset.h"

namespace engine {
class AudioClip;
}

/// The values of an emitter asset that behaviour trees can read and change.
enum class BulletEmitterProperty {
    eLiveTime_,
    eCreateBulletRadius_,
    eCreateBulletAngle_,
    eCreateDelayTime_,
    eEmitCountOneWave_,
    eEmitAngle_,
    eEmitRange_,
    eEmitCount_,
    eEmitIntervalTimeEachWave_,
    eEmitCountEachWave_,
    eEmitIntervalTimeEachBullet_,
    eNormalBulletStartSpeed_,
};

/// An emitter's firing pattern. A volley is several bullets at one moment, fanned over a range; a wave is a series of
/// volleys. Most values come with a switch and a spread that make them random. See docs/weapons.md.
class BulletEmitterAsset : public Asset {
public:
    enum class BulletEmitterLiveType { eHp, eTime };
    enum class BufType { eNone, eFire, eIce, eElectric, ePoison };

    /// A buff that the bullets inflict.
    struct BulletEmitterBufCreatorData {
        void Clone(const BulletEmitterBufCreatorData& other) { *this = other; }

        BufType mBufType_ = BufType::eNone;
        float mEffectHoldTime_ = 0.f;
        /// Fire deals the attack value times this, and poison adds this share to the damage taken.
        float mAttackChangeValue_ = 0.f;
        float mEffectTriggerDamageInterval_ = 0.f;
    };

    /// A copy with a bullet asset of its own.
    std::shared_ptr<BulletEmitterAsset> Clone() const;
    /// Takes the other's pattern and bullet, but not how it locks on, follows or answers to the crosshair.
    void Clone(const BulletEmitterAsset& other);

    // Each call draws anew.
    float GetLiveTime() const;
    float GetDelayTime() const;
    float GetCreateBulletRadius() const;
    float GetCreateBulletAngle() const;
    float GetEmitAngle() const;
    float GetEmitRange() const;
    float GetEmitIntervalTimeEachWave() const;
    float GetEmitIntervalTimeEachBullet() const;
    int GetEmitCount() const;
    int GetEmitCountEachWave() const;
    int GetEmitCountOneWave() const;

    std::shared_ptr<BulletBaseAsset> mBulletAsset_;
    /// The layer of the bullets.
    LayerNumber mCollideLayer_;
    std::vector<BulletEmitterBufCreatorData> mBulletEmitterBufCreatorDatas_;

    // Its life.
    BulletEmitterLiveType mLiveType_ = BulletEmitterLiveType::eTime;
    DestoryType mDestoryType_ = DestoryType::eInactive;
    int mMaxHp_ = 0;
    /// 0 is endless.
    float mLiveTime_ = 0.f;
    bool mUseRandomLiveTime_ = false;
    float mLiveTimeRandom_ = 0.f;
    float mCreateDelayTime_ = 0.f;
    bool mUseRandomDelayTime_ = false;
    float mCreateDelayTimeRandom_ = 0.f;
    /// Waves; 0 is endless.
    int mEmitCount_ = 0;
    bool mUseRandomEmitCount_ = false;
    int mEmitCountRandom_ = 0;

    // A wave: its volleys, the pause between them and the pause after it.
    int mEmitCountEachWave_ = 1;
    bool mUseRandomEmitCountEachWave_ = false;
    int mEmitCountEachWaveRandom_ = 0;
    float mEmitIntervalTimeEachBullet_ = 0.f;
    bool mUseRandomEmitIntervalTimeEachBullet_ = false;
    float mEmitIntervalTimeEachBulletRandom_ = 0.f;
    float mEmitIntervalTimeEachWave_ = 0.f;
    bool mUseRandomEmitIntervalTimeEachWave_ = false;
    float mEmitIntervalTimeEachWaveRandom_ = 0.f;
    /// Nothing can speed the waves up or slow them down.
    bool mRunningEmitTimeLock_ = false;
    /// The whole wave flies the way that the emitter aimed as it began.
    bool mUseSameAngleInWaveMode_ = false;

    // A volley: its bullets, their direction and the width of their fan.
    int mEmitCountOneWave_ = 1;
    bool mUseRandomEmitCountOneWave_ = false;
    int mEmitCountOneWaveRandom_ = 0;
    /// Counter-clockwise from up.
    float mEmitAngle_ = 0.f;
    bool mUseEmitAngleList_ = false;
    std::vector<float> mEmitAngleList_;
    bool mUseRandomEmitAngle_ = false;
    float mEmitAngleRandom_ = 0.f;
    float mEmitRange_ = 0.f;
    bool mUseRandomEmitRange_ = false;
    float mEmitRangeRandom_ = 0.f;

    // Where a volley starts.
    float mCreateBulletRadius_ = 0.f;
    bool mUseRandomCreateBulletRadius_ = false;
    float mCreateBulletRadiusRandom_ = 0.f;
    /// Clockwise from up.
    float mCreateBulletAngle_ = 0.f;
    bool mUseRandomCreateBulletAngle_ = false;
    float mCreateBulletAngleRandom_ = 0.f;
    /// Each bullet starts another radius further along its own direction.
    bool mUseRadiusCreateBulletMode_ = false;

    // Sounds and effects.
    std::shared_ptr<AudioClip> mEachWaveEmitSoundClip_;
    std::shared_ptr<AudioClip> mEmitSoundClip_;
    Handle<Node> mEachWaveEmitEffectPrefabObj_;
    Handle<Node> mEmitEffectPrefabObj_;
    Handle<Node> mDeadEffectPrefabObj_;

    // Firing only with a target in reach.
    bool mEmitCheckTargetExist_ = false;
    LayerNumber mEmitCheckTargetLayer_;
    float mEmitCheckTargetRadius_ = 10.f;

    // Moving onto a target, and turning towards one. An emitter reads these from the prototype, never from its copy.
    bool mUseLockTargetPosMode_ = false;
    LayerNumber mLockTargetLayer_;
    float mLockTargetRate_ = 100.f;
    bool mEnableFollowMode_ = false;
    LayerNumber mFollowLayer_;
    float mFollowChangeAngleRate_ = 1.f;
    bool mIsAffectedByFireFocus_ = true;

private:
    void CloneBulletAsset(const BulletBaseAsset* other);
};

#pragma once

#include <memory>
#include <vector>

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/BulletBaseAsset.h"
#include "battle/bullets/BulletEnums.h"

class BulletEmitterAsset;
class NormalBullet;

/// How the bullets of one emitter fly and die. Each "Random" is a spread to both sides. See docs/weapons.md.
class NormalBulletAsset : public BulletBaseAsset {
public:
    using EmitterList = std::vector<std::shared_ptr<BulletEmitterAsset>>;

    static constexpr std::string_view kTypeString = "NormalBulletAsset";
    static constexpr auto kHitOrSpent = BulletDeadTriggerType::eCollision | BulletDeadTriggerType::eLiveTimeEnd;

    std::string_view GetTypeString() const override { return kTypeString; }
    std::shared_ptr<BulletBaseAsset> Clone() const override { return std::make_shared<NormalBulletAsset>(*this); }
    /// Its causes of death effects, its timed return and the emitters that it drops in flight stay its own.
    void Clone(const BulletBaseAsset& otherData) override;
    Handle<Node> GetBullet(const BulletRequest& request) override;

    float mScreenReboundDmgFactor() const { return mScreenReboundDmgFactor2_ + kBaseReboundDmgFactor; }
    void SetAdditionScreenReboundDmgFactor(float addition) { mScreenReboundDmgFactor2_ = addition; }

    Handle<NormalBullet> mPrototypeObject_;
    Vec3 mScale_{0.f};
    /// With any of the bits 0x70 the bullet ignores its emitter's scale ratio.
    int mBulletEffectVal_ = 0;
    /// The bullet becomes a child of its creator's node.
    bool mAddToFatherTransform_ = false;

    /// It dies at this many contacts; with 0 it hits nothing.
    int mVaildCollideTime_ = 1;
    /// 0 means 100.
    int mAttackPercent_ = 0;
    /// The percentage replaces the emitter's attack multiplier instead of scaling it.
    bool mIgnoreParentAttackPercent_ = false;

    // Units a second. Every mAccTime_ seconds the speed changes by mAccSpeed_, as far as mEndSpeed_.
    float mStartSpeed_ = 0.f;
    float mStartSpeedRandom_ = 0.f;
    float mEndSpeed_ = 0.f;
    float mEndSpeedRandom_ = 0.f;
    float mAccSpeed_ = 0.f;
    float mAccSpeedRandom_ = 0.f;
    float mAccTime_ = 0.f;
    float mAccTimeRandom_ = 0.f;

    /// 0 is endless.
    float mLiveTime_ = 0.f;
    float mLiveTimeRandom_ = 0.f;
    /// Seconds during which it may be off the screen.
    float mIgnoreOutScreenTimer_ = 0.f;

    // What its death leaves behind, and for which causes.
    BulletDeadTriggerType mCreateDeadEffectPrefabType_ = kHitOrSpent;
    bool mUsePoolDeadEffectPrefab_ = true;
    Handle<Node> mDeadEffectPrefab_;
    BulletDeadTriggerType mDeadCreateBulletEmitterType_ = kHitOrSpent;
    EmitterList mDeadCreateBulletEmitterAssetList_;
    /// Those emitters take the flight's angle, measured from the right; so an offset of -90 fires straight on.
    bool mDeadCreateBulletEmitterUsePassedAngle_ = false;
    float mDeadCreateBulletEmitterPassedAngleOffsetValue_ = 0.f;
    float mDeadCreateBulletEmitterPassedAngleRandomValue_ = 0.f;

    // Emitters that it drops in flight.
    bool mCreateBulletEmitterWhenAlive_ = false;
    /// 0 is no limit.
    int mCreateBulletEmitterWhenAliveCount_ = 0;
    float mCreateBulletEmitterWhenAliveInterval_ = 1.f;
    /// The whole width of the spread.
    float mCreateBulletEmitterWhenAliveRandomInterval_ = 0.f;
    EmitterList mCreateBulletEmitterWhenAliveData_;

    // Bouncing on the screen's edges.
    bool mUseScreenReboundMode_ = false;
    BulletReboundSideType mScreenReboundSideType_{};
    int mScreenReboundTime_ = 0;
    float mScreenReboundDmgFactor2_ = 0.f;

    // Flying back to its creator: after the last bounce, or after a time.
    bool mScreenReboundReturnMode_ = false;
    float mScreenReboundRetrunRate_ = 1.f;
    bool mFixedTimeReturn_ = false;
    float mFixedTime_ = 0.2f;

    // Homing.
    bool mEnableFollowMode_ = false;
    LayerSet mFollowLayer_;
    float mFollowDelayTime_ = 0.f;
    float mFollowTime_ = 0.f;
    float mFollowChangeAngleRate_ = 0.f;
    bool mChangeTargetWhenCollide_ = false;

    // Circling around its line of flight.
    bool mEnableRotateMode_ = false;
    float mRotateSpeed_ = 0.f;
    float mRotateRadius_ = 0.f;
    RotateDirection mRotateDirection_ = RotateDirection::eACW;

    /// It flies to where the nearest target stood, and dies there. Its prefab names the layer that is searched.
    bool mEnableLockPointByObject_ = false;
    LayerNumber mLockObjectLayerMask_ = BattleLayer::ePlayer;

private:
    static constexpr float kBaseReboundDmgFactor = 0.67f;
};

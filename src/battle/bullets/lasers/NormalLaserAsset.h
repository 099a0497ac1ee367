#pragma once

#include "battle/bullets/BulletEnums.h"
#include "battle/bullets/lasers/LaserAsset.h"

/// The settings of a NormalLaser: straight, rebounding from the screen's edges, or flexible like a whip.
class NormalLaserAsset final : public LaserAsset {
public:
    std::string_view GetTypeString() const override { return "NormalLaserAsset"; }
    std::shared_ptr<BulletBaseAsset> Clone() const override { return std::make_shared<NormalLaserAsset>(*this); }
    /// Keeps its own attack percentage.
    void Clone(const BulletBaseAsset& other) override;
    Handle<Node> GetBullet(const BulletRequest& request) override;
    bool IsResetEmitCountWhenEmitterReset() const override { return mLiveTime_ > 0.f; }

    /// Obstacles do not cut the beam short.
    bool mIsPenetration_ = true;
    /// Without a collider the beam is only for show.
    bool mIsGenerateCollider_ = false;
    bool mNotLockRotation_ = false;

    bool mUseScreenReboundMode_ = false;
    BulletReboundSideType mScreenReboundSideType_ = BulletReboundSideType::eAll;
    int mScreenReboundTime_ = 0;

    bool mIsFlexible_ = false;
    int mFlexibleClipCount_ = 0;
    /// The chain bends when the emitter turns, but does not trail behind when it moves.
    bool mFlexibleMovementLock_ = false;
    bool mFlexibleRotationLock_ = false;
    /// The share of its gap that each point closes in a frame.
    float mFlexibleMovementRate_ = 0.f;
    float mFlexibleRotationRate_ = 0.f;

    /// A rebounding laser never has a trail.
    bool mShowLaserTrail_ = false;
    int mLaserTrailDelayFrameCount_ = 1;
    std::shared_ptr<Material> mLaserTrailMaterial_;
    /// The trail of a flexible laser travels along with it.
    bool mLaserTrailUseLocalCS_ = false;

private:
    bool Makes(const Laser& laser) const override;
};

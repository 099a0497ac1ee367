#pragma once

#include <memory>
#include <string>

#include "battle/bullets/BulletBaseAsset.h"
#include "engine/render/assets/Material.h"

class Laser;

/// How a beam's width grows, holds and fades. The phases do not end the laser; only its life time does.
struct LaserWidths {
    float mStartWidth_ = 0.f;
    float mTimeStartToHold_ = 0.f;
    float mHoldWidth_ = 0.f;
    /// 0 or less holds for ever.
    float mTimeHold_ = 0.f;
    float mEndWidth_ = 0.f;
    float mTimeHoldToEnd_ = 0.f;
};

/// What the settings of both kinds of laser have in common.
class LaserAsset : public BulletBaseAsset, public LaserWidths {
public:
    /// These three reach the lasers at and below the emitter's node.
    void SetAttackValue(float v, Handle<Node> root) override;
    void PauseEmit(Handle<Node> root) override;
    void ResumeEmit(Handle<Node> root) override;

    /// 0 or less is unlimited.
    float mLiveTime_ = 0.f;
    float mColliderLengthFixedValue_ = 1.f;
    float mColliderWidthFixedValue_ = 1.f;
    /// Seconds until a target can be hit again.
    float mAttackEffectCheckTimer_ = 0.f;
    /// The share of the emitter's attack value; -1 is all of it.
    int mAttackPercent_ = -1;
    std::shared_ptr<Material> mMaterial_;
    int mCornerVertics_ = 0;
    int mCapVertics_ = 0;
    float mMaxLength_ = 10.f;
    /// The hit effect, which must return to its pool by itself.
    Handle<Node> mCollideEffectPrefabObject_;
    bool mUseCustomRenderLayer_ = false;
    std::string mCustomRenderLayerName_;
    int mSortingOrder_ = 0;

private:
    /// Whether the laser is of the kind that this asset makes.
    virtual bool Makes(const Laser& laser) const = 0;
    std::vector<Handle<Laser>> LasersBelow(Handle<Node> root, Search search) const;
};

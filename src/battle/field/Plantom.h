#pragma once

#include "framework/Prelude.h"

class BulletEmitterGroup;
class FollowConstraint;

/// A ghost of the plane that trails it and fires along, at a share of its attack. It tucks itself into the plane
/// whenever that holds its fire or is switched off.
class Plantom final : public Component {
public:
    /// Builds its model and its weapon. Without a model it never moves or fires.
    Routine Init(Handle<Node> parent, std::string modelAddress, std::string emitterGroupPath,
                 Handle<BulletEmitterGroup> originEmitterGroup);
    void Init(Handle<Node> parent, Handle<Node> model, Handle<BulletEmitterGroup> emitterGroup,
              Handle<BulletEmitterGroup> originEmitterGroup);

    float AttackRatio() const { return mAtkRatio_; }
    void AttackRatio(float ratio) { mAtkRatio_ = ratio; }

private:
    void Update() override;

    void FollowPlaneState();

    Handle<Node> mOrigin_;
    Handle<BulletEmitterGroup> mEmitterGroup_;
    Handle<BulletEmitterGroup> mOriginEmitterGroup;
    Handle<FollowConstraint> mDc_;
    /// Seconds since it was set up.
    float mDuration_ = 0.f;
    float mModelScale_ = 0.9f;
    Vec3 mOriginScale{1.f};
    float mAtkRatio_ = 0.5f;
    bool mIsInit_ = false;
    /// In the last frame: whether the plane held its fire, and whether it was active.
    bool mPreStatus_ = true;
    bool mPreActive_ = true;
};

#pragma once

#include "battle/bullets/BattleLayer.h"

/// Turns its node so that its underside faces the nearest collider of a layer. Weapons, emitters and whole enemies aim
/// with it.
class BEG_BE_FaceToTarget final : public Component {
public:
    enum class RotateAxis { X, Y, Z };
    enum class RotationType { World, Local };

    void Update() override;

    /// The node that turns: its own, unless this is changed after creation.
    Handle<Node> mCurTrans_;
    LayerNumber mFollowLayer_;
    /// Searches the mask in place of the one layer. With a mask below 1 nothing ever turns.
    bool mUseLayerMask_ = false;
    LayerSet mFollowLayerMask_ = -1;
    float mSerchRadius_ = 10.f;

    /// The share of the remaining turn that it makes in a second; 60 is at once.
    float mFollowChangeAngleRate_ = 1.f;
    float mAngleOffset_ = 0.f;
    bool mReverseRotation_ = false;
    RotateAxis mRotateAxis_ = RotateAxis::Z;
    RotationType mRotationType_ = RotationType::World;
    /// For a turret that lies deeper than the battle: it aims from where the camera makes it appear.
    bool mUseZPosDiffernetAnchorRotate_ = false;

    bool mGoAngleWhenNoTarget_ = false;
    float mAngleWhenNoTarget_ = 0.f;

private:
    void OnCreate() override;

    float AngleTowards(Vec3 target) const;
    void Turn(Vec3 angles, float goal);
};

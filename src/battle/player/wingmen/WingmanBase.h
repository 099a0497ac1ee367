#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"

class Player;

/// A wingman that flies and fights by itself.
class WingmanBase : public AttackerAndAttackable {
public:
    void Init(Handle<Player> player, Vec3 offset, float followRate, float rotateRate);
    /// For a preview, where there is only a node to follow.
    void Init(Handle<Node> leader, Vec3 offset, float followRate, float rotateRate);

    virtual void ResetWingman() {}
    virtual void SetPause(bool pause) { mPause_ = pause; }
    virtual void SetBulletCountEachWaveChangeValue(int level) {}
    virtual void SetEmitIntervalTimeEachWaveChangePercentValue(float factor) {}

    Handle<Player> mPlayer_;
    Handle<Node> mPlayerTrans_;
    Vec3 mPositionOffset_{0.f};
    float mFollowRate_ = 0.5f;
    float mRotateRate_ = 0.5f;
    bool mPause_ = false;
};

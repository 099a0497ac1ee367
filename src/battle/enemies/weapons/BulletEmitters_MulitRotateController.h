#pragma once

#include "framework/Prelude.h"

class BulletEmitterGroup;

/// Once it is put under a weapon, swings that weapon's emitters to and fro, each a little after the last.
class BulletEmitters_MulitRotateController final : public Component {
public:
    float mStartDelayTime_ = 0.f;
    float mEachEmitterDelayTime_ = 0.f;
    Vec3 mEachEmitterStartRotation_{0.f};
    /// One end of the swing; the other is its negative.
    Vec3 mEachEmitterChangeLooptRotation_{0.f};
    bool mUsemTargetEmitterIndexes_ = false;
    std::vector<int> mTargetEmitterIndexes_;
    float mRotateTime_ = 1.f;
    bool mVaild_ = false;

private:
    void OnParentChanged() override;
    void StartSwings();
    void Swing(int emitterIndex);

    Handle<BulletEmitterGroup> mBEG_;
};

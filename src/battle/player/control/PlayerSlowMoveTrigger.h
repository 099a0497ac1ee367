#pragma once

#include "framework/Prelude.h"

/// A round zone in which the plane moves slowly.
class PlayerSlowMoveTrigger final : public Component {
public:
    /// 1 for no slow-down.
    float mSlowRate_ = 1.f;
    float mRadius_ = 0.f;
    /// How fast the plane recovers when this is the last zone that it leaves.
    float mRevertRate_ = 10.f;

private:
    void OnEnable() override { mEffectting_ = false; }
    void OnDisable() override { Release(); }
    void Update() override;
    void Release();

    bool mEffectting_ = false;
};

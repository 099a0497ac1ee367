#pragma once

#include "framework/Prelude.h"

class Player;

/// A repair pick-up: it flies to the plane, ever faster, and heals it.
class FlyHpRecoveryObject final : public Component {
public:
    /// The share of the remaining way that it covers in a frame.
    float mCollectSpeed_ = 0.f;

private:
    void OnCreate() override { mStartSpeed_ = mCollectSpeed_; }
    void OnEnable() override;
    void Update() override;

    float mStartSpeed_ = 0.f;
    bool mCollect_ = false;
};

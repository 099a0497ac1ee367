#pragma once

#include "battle/field/PickupMotion.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

/// An orb of experience that bounces about until it is called in.
class ExpObject final : public DriftingPickup {
public:
    void Init();
    void Collect() override;

private:
    friend Reflect<ExpObject>;

    void Update() override;
    void Arrive();

    Handle<TrailRenderer> mTrail_;
    Handle<SpriteRenderer> mSprite_;
};

#pragma once

#include "engine/physics/Collider2D.h"
#include "framework/Prelude.h"

/// Darkens the player's view when its collider touches the plane.
class PlayerBlindEffectTrigger final : public Component, public TriggerListener {
public:
    float mBlindTime_ = 2.f;

private:
    void OnTriggerEnter(Collider2D& other) override;
};

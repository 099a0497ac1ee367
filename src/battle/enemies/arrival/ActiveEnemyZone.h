#pragma once

#include "engine/physics/Collider2D.h"
#include "framework/Prelude.h"

/// Wakes the hidden enemies of a scrolling map as they drift into its collider.
class ActiveEnemyZone final : public Component, public TriggerListener {
    void OnTriggerEnter(Collider2D& other) override;
};

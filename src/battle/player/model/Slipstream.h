#pragma once

#include "framework/Prelude.h"

namespace engine {
class TrailRenderer;
}

/// Carries its node's trail down the screen, so that a plane that holds its place still seems to fly.
class Slipstream final : public Component {
public:
    /// Units a second.
    float mSpeed_ = 2.5f;

private:
    void OnCreate() override;
    void Update() override;

    Handle<TrailRenderer> mTrail_;
};

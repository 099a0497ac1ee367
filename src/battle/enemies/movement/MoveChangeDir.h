#pragma once

#include "framework/Prelude.h"

/// Turns its node's nose, which points down, the way that it travels.
class MoveChangeDir final : public Component {
public:
    float mChangeRate_ = 60.f;

private:
    void Update() override;

    /// Zero until there is one.
    Vec3 mLastPos_{0.f};
};

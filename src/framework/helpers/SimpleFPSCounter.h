#pragma once

#include "framework/Prelude.h"

/// Logs the number of frames in each second of game time.
class SimpleFPSCounter final : public Component {
    static constexpr float sampleTime = 1.f;

    void Update() override;

    int frame = 0;
    float time = 0.f;
};

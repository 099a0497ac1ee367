#pragma once

#include <optional>

#include "framework/Prelude.h"

/// What the platform says about a notch at the top of the display. The platform's bridge lies above the framework, so
/// it is the one to set this, once it is up.
struct DisplayNotch {
    /// In screen pixels; nothing for a display without a notch.
    static inline PerRun<std::optional<int>> sHeight;
};

#pragma once

#include "framework/Prelude.h"

namespace engine {
class ParticleSystem;
}

/// The two effects of a shield: its glow while it is up, and its burst. Either may be missing.
struct ShieldLook {
    /// Seconds in which a shield grows to its size.
    static constexpr float kGrowSeconds = 0.3f;

    void ShowHolding() { Show(true, false); }
    void ShowBursting() { Show(false, true); }
    void ShowNothing() { Show(false, false); }

    Handle<ParticleSystem> mHoldPS_;
    Handle<ParticleSystem> mExplodePS_;

private:
    void Show(bool glow, bool burst);
};

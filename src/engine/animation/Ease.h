#pragma once

namespace engine {

/// The shape of a change over time. Content may store the numbers.
enum class Ease {
    /// eOutQuad for a single tween, eLinear for a sequence.
    eUnset,
    // clang-format off
    eLinear,
    eInSine, eOutSine, eInOutSine,
    eInQuad, eOutQuad, eInOutQuad,
    eInCubic, eOutCubic, eInOutCubic,
    eInQuart, eOutQuart, eInOutQuart,
    eInQuint, eOutQuint, eInOutQuint,
    eInExpo, eOutExpo, eInOutExpo,
    eInCirc, eOutCirc, eInOutCirc,
    eInElastic, eOutElastic, eInOutElastic,
    eInBack, eOutBack, eInOutBack,
    eInBounce, eOutBounce, eInOutBounce,
    /// These blink: there, back, and there again.
    eFlash, eInFlash, eOutFlash, eInOutFlash,
    // clang-format on
};

/// The progress at a share of the time: exactly 0 at the start and 1 at the end, and perhaps beyond them between.
float Eased(Ease ease, float time);

}  // namespace engine

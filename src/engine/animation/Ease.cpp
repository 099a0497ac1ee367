/*
 * Turns a share of the time into a share of the change. Eased deals with both ends and the special
 * values first, then splits the number of the ease into a family and a side. Only the ease-in
 * curves are written out, in EaseIn; the out and in-out forms are mirrored from them. The flashing
 * eases go through Flash, which calls Eased again with a simpler ease for each stroke.
 */
#include "engine/animation/Ease.h"

#include "engine/core/base/Math.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

/// From eInSine to eInOutBounce, the eases come as in, out and in-out of each of these.
enum class Family { eSine, eQuad, eCubic, eQuart, eQuint, eExpo, eCirc, eElastic, eBack, eBounce };
// The order in which the three forms of a family follow each other in Ease.
enum Side { eIn, eOut, eInOut, eSideCount };

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// Squeezed into half the time, these two would look weaker than their one-sided forms.
constexpr float kTwoSidedOvershoot = kBackOvershoot * 1.525f;
constexpr float kTwoSidedPeriod = kElasticPeriod * 1.5f;
constexpr float kFlashStrokes = 3.f;

// Four parabolas that meet at height 1, where the ball hits the ground: at x = 2 both neighbours
// give 0.25 + 0.75 and 0.0625 + 0.9375. At t = 1, x is 2.75 and the last arc also ends at 1.
float BounceOut(float t) {
    const float x = t * 2.75f;
    const auto arc = [x](float middle, float low) { return (x - middle) * (x - middle) + low; };
    if (x < 1.f) return arc(0.f, 0.f);
    if (x < 2.f) return arc(1.5f, 0.75f);
    if (x < 2.5f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// Expects t between 0 and 1; beyond 1 the root of eCirc would not be a number. The exponential
// curves start near 0.001 rather than at 0, which Eased hides by answering the ends itself.
float EaseIn(Family family, float t, bool twoSided) {
    const float period = twoSided ? kTwoSidedPeriod : kElasticPeriod;
    const float overshoot = twoSided ? kTwoSidedOvershoot : kBackOvershoot;
    // clang-format off
    switch (family) {
        case Family::eSine: return 1.f - std::cos(t * kPi / 2);
        case Family::eQuad: return t * t;
        case Family::eCubic: return t * t * t;
        case Family::eQuart: return t * t * t * t;
        case Family::eQuint: return t * t * t * t * t;
        case Family::eExpo: return std::exp2(10 * (t - 1));
        case Family::eCirc: return 1.f - std::sqrt(1.f - t * t);
        case Family::eElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period);
        case Family::eBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Family::eBounce: return 1.f - BounceOut(1.f - t);
    }
    // clang-format on
    return t;
}

float Flash(Ease ease, float t) {
    constexpr Ease kStrokeEases[] = {Ease::eLinear, Ease::eInQuad, Ease::eOutQuad, Ease::eInOutQuad};
    // A triangle wave: it is 1 at a third of the time, 0 at two thirds and nears 1 again at the
    // end. The odd number of strokes is what makes it finish at the target.
    const float stroke = 1.f - std::abs(std::fmod(t * kFlashStrokes, 2.f) - 1.f);
    return Eased(kStrokeEases[static_cast<int>(ease) - static_cast<int>(Ease::eFlash)], stroke);
}

}  // namespace

float Eased(Ease ease, float time) {
    if (time <= 0.f) return 0.f;
    if (time >= 1.f) return 1.f;
    // A caller that wants eLinear for an unset ease has to replace it before this call.
    if (ease == Ease::eUnset) ease = Ease::eOutQuad;
    // This covers eLinear, and also stored numbers that name no ease.
    if (ease < Ease::eInSine || ease > Ease::eInOutFlash) return time;
    if (ease >= Ease::eFlash) return Flash(ease, time);

    // For example, eOutCubic has index 7: 7 / 3 = 2 is eCubic and 7 % 3 = 1 is eOut. A new ease
    // within this range would shift the families after it.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::eInSine);
    const auto family = static_cast<Family>(index / eSideCount);
    const int side = index % eSideCount;
    if (side == eIn) return EaseIn(family, time, false);
    if (side == eOut) return 1.f - EaseIn(family, 1.f - time, false);
    // Each half runs the ease-in at double speed and half height. With eInOutQuad, 0.25 gives 0.5
    // * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    return time < 0.5f ? EaseIn(family, 2 * time, true) / 2 : 1.f - EaseIn(family, 2 - 2 * time, true) / 2;
}

}  // namespace engine

REGISTER_ENUM(engine::Ease, eUnset, eLinear, eInSine, eOutSine, eInOutSine, eInQuad, eOutQuad, eInOutQuad, eInCubic,
              eOutCubic, eInOutCubic, eInQuart, eOutQuart, eInOutQuart, eInQuint, eOutQuint, eInOutQuint, eInExpo,
              eOutExpo, eInOutExpo, eInCirc, eOutCirc, eInOutCirc, eInElastic, eOutElastic, eInOutElastic, eInBack,
              eOutBack, eInOutBack, eInBounce, eOutBounce, eInOutBounce, eFlash, eInFlash, eOutFlash, eInOutFlash);

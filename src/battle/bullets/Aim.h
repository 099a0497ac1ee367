#pragma once

#include <span>

#include "engine/physics/LayerTable.h"
#include "framework/Prelude.h"

namespace engine {
class Collider2D;
}

/// The angles, spreads and searches that weapons share. An angle is in degrees, counter-clockwise from up: 0 is up,
/// 90 left and 180 down.
class Aim {
public:
    /// How far weapons look for a target unless they say otherwise.
    static constexpr float kSearchRadius = 10.f;
    /// Intervals are authored with the frame that starts them included, so this is taken off each.
    static constexpr float kAuthoredFrame = 0.0167f;

    static Vec3 Direction(float angle) { return {-std::sin(angle * kDegToRad), std::cos(angle * kDegToRad), 0.f}; }
    /// From -180 to 180.
    static float AngleOf(Vec3 direction) { return SignedAngle(Vec2(kUp), Vec2(direction)); }
    static Quat Rotation(float angle) { return AngleAxis(angle, kForward); }
    /// Moves an angle a fraction of the shorter way towards another.
    static float Turn(float from, float to, float fraction) { return from + DeltaAngle(from, to) * Clamp01(fraction); }

    /// The value, give or take the spread.
    static float Spread(float value, float spread) { return value + Random::Range(0.f, 2 * spread) - spread; }
    /// The top, value + spread, is never drawn.
    static int Spread(int value, int spread) { return value + Random::Range(0, 2 * spread) - spread; }

    /// The colliders in reach. They lie in the shared buffer, so the next query overwrites them.
    static std::span<Handle<Collider2D>> Around(Vec2 center, float radius, LayerBits layers);
    /// The best squared distance is kept as a whole number, so of two that are about as near the first stays.
    static Handle<Collider2D> Nearest(Vec3 position, float radius, LayerBits layers);
};

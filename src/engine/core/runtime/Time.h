#pragma once

#include <cstdint>

namespace engine {

/// The frame clock. Logic always steps at 60 Hz: the time scale changes a step's length, never the number of steps.
/// Calendar time is Engine::GetClock.
class Time {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kStep = 1.f / kFramesPerSecond;
    static constexpr float kMaxScale = 4.f;

    /// This frame's length in game time.
    static float Delta() { return sState_.delta; }
    static constexpr float RealDelta() { return kStep; }
    /// Seconds of game time since the engine started.
    static double Now() { return sState_.now; }
    /// Seconds since the engine started, whatever the time scale.
    static double RealNow() { return static_cast<double>(sState_.frame) / kFramesPerSecond; }
    static int64_t FrameCount() { return sState_.frame; }

    static float Scale() { return sState_.scale; }
    /// Clamped to 0..kMaxScale; it takes effect with the next frame.
    static void SetScale(float scale);
    /// Goes on from this game time, as an earlier run stood at the same point: a battle flown again then counts its
    /// timers from the very same instants, to the bit.
    static void ContinueFrom(double now) { sState_.now = now; }

private:
    friend class Engine;

    struct State {
        int64_t frame;
        double now;
        float delta;
        float scale;
    };
    static constexpr State kAtStart{0, 0.0, kStep, 1.f};

    static void BeginFrame();

    static inline State sState_ = kAtStart;
};

}  // namespace engine

#pragma once

#include "framework/Prelude.h"

/// How a six-segment wheel turns, frame by frame: full speed, then slower in fixed steps, so that it comes to rest
/// in the segment drawn before the spin. The pointer sways at each tick of the turning wheel. The wheel between waves
/// and the gem wheel turn alike.
struct WheelSpin {
    /// Degrees a frame at rest, before a spin.
    static constexpr float kFullSpeed = -15.f;

    /// The segment, 0 to 5, to stop in.
    int randResult = 0;
    /// A one-time extra turn in degrees, drawn before each spin.
    int randRaius = -180;
    float updateSpeed = kFullSpeed;
    int updateEaseCount = 0;
    /// Real seconds, and degrees turned, since the pointer's last tick.
    float updateSwayTime = 0.f;
    float updatePowerPointer = 0.f;
    /// The wheel's angle about its forward axis, kept here so that turning adds no rounding of its own.
    float angle = 0.f;

    /// Back to full speed for the next spin, from angle 0.
    void Reset();
    /// Turns the wheel by this frame's speed, then steps the speed; true once the wheel has come to rest.
    bool Step();
    /// Counts the frame towards the pointer's next tick; true when it ticks, with the sway below to play.
    bool Tick(float realDelta);
    /// The pointer's sway at a tick: its angle, and the seconds each way.
    float SwayAngle() const;
    float SwaySeconds() const;
    /// After the sway has been played.
    void EndTick();
    /// Plays the tick on the pointer: a turn out and back on real time, and the wheel's tick sound.
    void PlayTick(const Object* owner, const Handle<Node>& hand);
};

#pragma once

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

class AIMachine;

/// The moves and turns that a behaviour can wait for, since they count their frames down in a variable.
class TrackedMotion {
public:
    /// Sets the variable now, and returns the tween that takes it to 0.
    static Tween Countdown(AIMachine& m, std::string_view variable, float seconds);
    /// Turns the owner to an angle by the shortest way, in place of the enemy's last turn.
    static void TurnTo(AIMachine& m, float angle, float seconds);
};

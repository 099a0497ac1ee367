#pragma once

#include <cstdint>

/// The stamina that has come due since the stamp, one point a period, never past the cap. Seconds throughout.
struct StaminaRecovery {
    /// Points to grant now.
    int granted = 0;
    /// The stamp from which the next point counts; unchanged when nothing is granted, and also when the first point
    /// granted already fills the cap.
    int64_t stamp = 0;
    /// Seconds since the stamp that count towards the next point.
    int32_t elapsed = 0;

    static StaminaRecovery Step(int stamina, int maximum, int32_t period, int64_t stamp, int64_t now);
};

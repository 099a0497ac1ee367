#include "data/rules/StaminaRecovery.h"

StaminaRecovery StaminaRecovery::Step(int stamina, int maximum, int32_t period, int64_t stamp, int64_t now) {
    StaminaRecovery result{.stamp = stamp};
    // The server's clock and the stamp are both seconds; their difference fits 32 bits for any real absence.
    int32_t elapsed = static_cast<int32_t>(now - stamp);
    if (period > 0 && elapsed >= period) {
        int granted = 1;
        elapsed -= period;
        while (stamina + granted < maximum) {
            result.stamp = now - elapsed;
            if (elapsed < period) break;
            ++granted;
            elapsed -= period;
        }
        result.granted = granted;
    }
    result.elapsed = elapsed;
    return result;
}

/*
 * Wraps two std::chrono clocks as callables that give whole milliseconds.
 */
#include "backend/core/Clock.h"

#include <chrono>

namespace backend {

Clock SystemClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

// The epoch is unspecified: only differences between readings mean anything.
Clock SteadyClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace backend

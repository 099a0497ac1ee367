#pragma once

#include <cstdint>
#include <functional>

namespace backend {

/// The back end's time, in ms. Days, weeks and stamina follow a clock of Unix time, so that a test can move it;
/// heartbeats follow one that only runs forwards.
using Clock = std::function<int64_t()>;

/// The system's clock.
Clock SystemClock();
/// The system's steady clock.
Clock SteadyClock();

}  // namespace backend

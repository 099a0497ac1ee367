#pragma once

#include <cstdint>
#include <functional>

namespace backend {

/// The back end's time, Unix ms. Days, weeks, stamina and heartbeats all follow it, so a test can move it.
using Clock = std::function<int64_t()>;

/// The system's clock.
Clock SystemClock();

}  // namespace backend

#pragma once

#include <cstdint>

namespace backend {

struct Call;

/// The spins of the running gem wheel that the player has left, or 0 when none runs.
uint32_t GemWheelSpinsLeft(Call& call);

}  // namespace backend

#pragma once

#include <cstdint>

namespace backend {

struct Call;

/// Adds a confirmed purchase to the running spending events of the caller, the new player's own among them: each
/// counts, in cents, what was paid while it ran.
void CountTotalPay(Call& call, int64_t cents);

}  // namespace backend

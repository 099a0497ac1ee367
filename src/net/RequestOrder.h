#pragma once

#include <cstdint>

namespace request_order {

/// How many requests have been queued in this run; the next one queued is numbered one more.
uint64_t Queued();
/// Whether the request of that number has been handed to a link: its answer can come only on that link. The queue
/// sends in order, so every request before it has left too, or was dropped by a reset.
bool HasLeft(uint64_t request);

}  // namespace request_order

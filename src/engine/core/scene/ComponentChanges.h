#pragma once

#include <cstdint>

namespace engine {

/// Counts the components added to or taken from nodes, anywhere, so that what remembers something of the components
/// of many nodes can tell with one read whether any of it may be stale.
uint64_t ComponentChanges();
void CountComponentChange();

}  // namespace engine

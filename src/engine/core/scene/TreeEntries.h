#pragma once

#include <cstdint>

namespace engine {

/// Counts the nodes given a parent and the components given a node, anywhere, so that a walk whose hooks may add to
/// the tree that it walks can tell with one read whether it must look again.
uint64_t TreeEntries();
void CountTreeEntry();

}  // namespace engine

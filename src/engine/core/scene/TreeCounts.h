#pragma once

#include "engine/core/runtime/RunCount.h"

namespace engine {

/// Counts the nodes given a parent and the components given a node, anywhere, so that a walk whose hooks may add to
/// the tree that it walks can tell whether it must look again.
RunCount& TreeEntries();
/// Counts the components added to or taken from nodes, anywhere, so that what remembers something of the components
/// of many nodes can tell whether any of it may be stale.
RunCount& ComponentChanges();

}  // namespace engine

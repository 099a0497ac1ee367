/*
 * Hands out two separate counters, each created on its first call.
 */
#include "engine/core/scene/TreeCounts.h"

namespace engine {

RunCount& TreeEntries() {
    static RunCount count;
    return count;
}

RunCount& ComponentChanges() {
    static RunCount count;
    return count;
}

}  // namespace engine

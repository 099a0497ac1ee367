/*
 * Keeps one counter from zero, which CountTreeEntry raises and TreeEntries reads.
 */
#include "engine/core/scene/TreeEntries.h"

#include "engine/core/runtime/System.h"

namespace engine {
namespace {

PerRun<uint64_t> gEntries(0);

}  // namespace

uint64_t TreeEntries() {
    return *gEntries;
}

void CountTreeEntry() {
    ++*gEntries;
}

}  // namespace engine

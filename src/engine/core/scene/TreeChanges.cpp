/*
 * Keeps one tally of tree changes for the whole program, read as this frame's count.
 */
#include "engine/core/scene/TreeChanges.h"

#include "engine/core/runtime/FrameTally.h"

namespace engine {
namespace {

FrameTally gTreeChanges;

}  // namespace

int TreeChangesThisFrame() {
    return gTreeChanges.ThisFrame();
}

void CountTreeChange() {
    gTreeChanges.Add();
}

}  // namespace engine

/*
 * Holds the counter, which starts from zero again in each run of the engine.
 */
#include "engine/core/scene/ComponentChanges.h"

#include "engine/core/runtime/System.h"

namespace engine {
namespace {

PerRun<uint64_t> gChanges(0);

}  // namespace

uint64_t ComponentChanges() {
    return *gChanges;
}

void CountComponentChange() {
    ++*gChanges;
}

}  // namespace engine

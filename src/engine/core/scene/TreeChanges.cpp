#include "engine/core/scene/TreeChanges.h"

#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

struct FrameCount {
    int64_t frame = -1;
    int changes = 0;
};

PerRun<FrameCount> gThisFrame;

FrameCount& ThisFrame() {
    FrameCount& counted = *gThisFrame;
    if (counted.frame != Time::FrameCount()) counted = {Time::FrameCount(), 0};
    return counted;
}

}  // namespace

int TreeChangesThisFrame() {
    return ThisFrame().changes;
}

void CountTreeChange() {
    ++ThisFrame().changes;
}

}  // namespace engine

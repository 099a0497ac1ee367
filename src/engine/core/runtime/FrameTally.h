#pragma once

#include <cstdint>

#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"

namespace engine {

/// A count of something done in the running frame: it starts again from nothing with each frame, and with each run of
/// the engine. Main thread only.
class FrameTally {
public:
    int ThisFrame() { return Current().count; }
    void Add() { ++Current().count; }

private:
    struct Count {
        int64_t frame = -1;
        int count = 0;
    };

    Count& Current() {
        Count& counted = *mCount_;
        if (counted.frame != Time::FrameCount()) counted = {Time::FrameCount(), 0};
        return counted;
    }

    PerRun<Count> mCount_;
};

}  // namespace engine

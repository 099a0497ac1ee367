#pragma once

#include <cstdint>

#include "engine/core/runtime/System.h"

namespace engine {

/// A count of something done since the engine's run began. It only grows, so a reader keeps what it read and can tell
/// with one read whether anything was done since. Main thread only.
class RunCount {
public:
    uint64_t Read() { return *mCount_; }
    void Add() { ++*mCount_; }

private:
    PerRun<uint64_t> mCount_{uint64_t{0}};
};

}  // namespace engine

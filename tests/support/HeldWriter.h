#pragma once

#include <future>

#include "engine/core/runtime/FileWriter.h"

/// Keeps the running engine's file writer busy on a job of its own, as a writer that never gets the processor would
/// be, until Release or the end of the scope. What is queued meanwhile waits.
class HeldWriter {
public:
    HeldWriter() {
        std::promise<void> started;
        engine::Use<engine::FileWriter>().Queue([&started, held = mRelease_.get_future().share()] {
            started.set_value();
            held.wait();
        });
        started.get_future().wait();
    }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;
    ~HeldWriter() { Release(); }

    void Release() {
        if (!mReleased_) mRelease_.set_value();
        mReleased_ = true;
    }

private:
    std::promise<void> mRelease_;
    bool mReleased_ = false;
};

/*
 * Keeps the clocks and named numbers of one machine. AIMachine calls OnRun once at the start of a
 * step, before conditions read them, and OnChangeGroup when the state changes.
 */
#include "battle/ai/AIContext.h"

int AIContext::Get(std::string_view name) const {
    const auto found = mDict_.find(name);
    return found == mDict_.end() ? kAbsent : found->second;
}

void AIContext::Set(std::string_view name, int value) {
    // Countdowns write in every frame, so a name that exists is not copied.
    if (const auto found = mDict_.find(name); found != mDict_.end()) {
        found->second = value;
    } else {
        mDict_.emplace(name, value);
    }
}

void AIContext::OnRun(float dt) {
    ++mCounter_;
    mCounterFloat_ += dt;
    ++mCounterByPcSet_;
    // Saved before dt is added, so both values bracket this step.
    mLastCountFloatByPcSet_ = mCountFloatByPcSet_;
    mCountFloatByPcSet_ += dt;
    mTargetObject_ = nullptr;
}

void AIContext::OnChangeGroup() {
    mCounterByPcSet_ = 0;
    mCountFloatByPcSet_ = mLastCountFloatByPcSet_ = 0.f;
}

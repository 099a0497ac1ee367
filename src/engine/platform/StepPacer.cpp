#include "engine/platform/StepPacer.h"

#include <algorithm>

#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

/// In steps. On a 60 Hz display the clock's jitter would now and then give a picture no step and the next one two, so
/// a lone step may come this much early, and a second one must be this much late.
constexpr double kSlack = 0.2;

}  // namespace

int StepPacer::Advance(double seconds) {
    mSteps_ = std::min(mSteps_ + seconds * Time::kFramesPerSecond, kMostStepsAtOnce + 2 * kSlack);
    const int due = mSteps_ < 1 - kSlack ? 0 : std::max(1, static_cast<int>(mSteps_ - kSlack));
    mSteps_ -= due;
    return due;
}

double StepPacer::SecondsUntilNextStep() const {
    return std::max(0.0, 1 - kSlack - mSteps_) / Time::kFramesPerSecond;
}

}  // namespace engine

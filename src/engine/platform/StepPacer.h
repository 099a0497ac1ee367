#pragma once

namespace engine {

/// Turns the time that really passes into whole steps of 1/60 s.
class StepPacer {
public:
    /// After a long stall the game slows down rather than leaping ahead.
    static constexpr int kMostStepsAtOnce = 5;

    /// How many steps are due now that this much more time has passed.
    int Advance(double seconds);
    double SecondsUntilNextStep() const;

private:
    /// Passed and not yet stepped; below 0 when a step was taken a little early.
    double mSteps_ = 0;
};

}  // namespace engine

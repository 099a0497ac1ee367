#pragma once

#include <functional>

#include "game/Facets.h"

/// A facet of GameManager: what is kept about the player's spending, for the analytics and the forging event.
class SpendingCounters {
public:
    /// Diamonds spent, counted only up to the last milestone, and which milestones have been reported.
    int mConsumeDiamondCount_ = 0;
    bool mGemSpent500_ = false;
    bool mGemSpent1000_ = false;
    bool mGemSpent2000_ = false;
    int mConsumeGemTimesEveryDay_ = 0;

    /// Seconds.
    int64_t mForgingActivityStartTime_ = 0;
    int64_t mForgingActivityEndTime_ = 0;
    /// Hears every change of the diamonds.
    std::function<void(int change)> MonitorPayDiamondCountCallBack;
};

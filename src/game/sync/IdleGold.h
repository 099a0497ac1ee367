#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: the gold that the player collects while away, which many offers also price by.
class IdleGold {
public:
    /// The last stage whose hourly amount the new rule reads.
    static constexpr int kLastRatedStage = 14;

    /// Gold a minute, to two decimals: the collecting talent and every wave passed, or with the new rule the hourly
    /// amount of the stage reached.
    float GetTimeCollecGoldVal(bool isNewLogic) const;
    /// The hourly amount of the stage reached, or of the last stage past the end; 0 without stages.
    int GetCurStageGoldCountPerHour() const;
    /// The gold of that many minutes away, rounded up; `ceil` rounds it to thousands, half up, and 1000 at least.
    int CalculateTimeGoldCount(int mins, bool ceil) const;
};

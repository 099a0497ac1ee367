#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: puts its other battle facets in order for a new or a resumed battle.
class BattleReset {
public:
    /// A new battle calls both, in this order.
    void InitWhenBattleStart();
    void InitWhenBattleStartPartial();

    /// Leaves the level, the experience, the gold and the percentages, which come from the saved battle.
    void InitWhenBattleResume();
};

#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: what follows a battle of a mode that has no settlement window of its own.
class BattleModeEnd {
public:
    /// Settles an expedition battle once the server has answered its report. `coinCount` is the gold that the server
    /// says the player holds now, or 0 or less when it says nothing; the gold of the battle is then reckoned here.
    void ExpeditionBattleOverDeal(bool isSuccess, int coinCount);
    /// Adds the battle's kills to those of the season pass.
    void StatisticsKillCount();
    /// The gold that the battle's coins are worth, with the player's bonuses.
    int ExpeditionGoldWon() const;
};

#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what a finished battle changes for the player.
class BattleResult {
public:
    /// Settles the progress, the offer for a player who keeps failing, the tasks and the kills. Once for each battle,
    /// when its result has been applied.
    void BeforeBackMainMenuCallback();
    /// Settles the battle's chests and equipment drops.
    void ClearDataWhenBattleQuit();

    /// The battle opened the next stage; the main menu shows that, and clears it.
    bool IsUnluckStage = false;
    bool IsCompletedAllStage = false;
    /// The battle that was left was the very first.
    bool mFirstPlayBackTag = false;
    /// How much equipment the sweeps of main stages may drop.
    int mDropEquipMaxCount_ = 15;

private:
    void SettleFurthestStage();
    void PassStage();
    static void CountKills();
    static void CountModeTasks();
};

#pragma once

#include "game/Facets.h"

class Enemy;

/// A facet of GameManager: the gems that a cleared wave pays, and the level-ups that follow between the waves.
class BattleExperience {
public:
    /// Pays the wave's gems if this death has cleared it.
    void DropExp(Enemy& enemy, bool isBoss);
    /// One gem. It is coloured only if the wave has won an extra one.
    void DropExp(const Node& source, bool isChangeColor);
    /// One gem that is pending at once, and appears after the delay.
    Routine DropExpCoroutine(Handle<Node> source, float delay);

    /// Shows a waiting first-clear reward, and then every level-up, until no gem is pending.
    Routine DoGetExpAndLevelUpLogic();
    /// Waits for all gems first, with the plane out of the player's hands.
    Routine DoGetExpObject();
    /// Works off the queued levels, in real time. It leaves the plane's guns silent.
    Routine CheckLevelUpData();

    /// The level whose skills a boss rush offers next.
    int mBossRushSkilllv_ = 1;
};

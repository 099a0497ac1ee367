#pragma once

#include "game/Facets.h"

class Enemy;

/// A facet of GameManager: the running attack on the world boss, which lasts until all of the player's planes are down.
class WorldBossRun : public ManagerFacet {
public:
    // Writing adds to a counter, which stops at the top of its range; writing 0 clears it.

    /// The week's damage grows with it, but is not cleared.
    int AtkWorldBossDamage() const { return mAtkWorldBossDamage_; }
    void AtkWorldBossDamage(int damage);
    /// The damage that has not been turned into coins yet.
    int GetCoinByDamage() const { return mGetCoinByDamage_; }
    void GetCoinByDamage(int damage);

    /// Writing adds, and never clears.
    int PlaneDeadCountInWorldBoss() const { return mDeadCount_; }
    void PlaneDeadCountInWorldBoss(int planes) { mDeadCount_ += planes; }
    /// True once, when every plane is down: the count then starts again.
    bool WorldBossIsGameOver();
    /// Flies off after the delay, and opens the settlement.
    void WorldBossGameOver(float delaySeconds);

    void DoDropWorldBossCoin(Enemy& boss, int count);
    /// For leaving the battle.
    void ResetWorldBossData() { mAtkWorldBossDamage_ = mGetCoinByDamage_ = mDeadCount_ = 0; }

private:
    int mAtkWorldBossDamage_ = 0;
    int mGetCoinByDamage_ = 0;
    int mDeadCount_ = 0;
};

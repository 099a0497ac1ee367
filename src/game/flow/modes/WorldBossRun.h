#pragma once

#include "engine/core/base/Math.h"

/// A facet of GameManager: the running attack on the world boss.
class WorldBossRun {
public:
    // Writing adds to a counter, which stops at the top of its range; writing 0 clears it.
    int AtkWorldBossDamage() const { return mAtkWorldBossDamage_; }
    void AtkWorldBossDamage(int damage) { Book(mAtkWorldBossDamage_, damage); }
    /// The damage that has not been turned into coins yet.
    int GetCoinByDamage() const { return mGetCoinByDamage_; }
    void GetCoinByDamage(int damage) { Book(mGetCoinByDamage_, damage); }

private:
    static void Book(int& counter, int amount) {
        counter = amount == 0 ? 0 : engine::ToInt(static_cast<double>(counter) + amount);
    }

    int mAtkWorldBossDamage_ = 0;
    int mGetCoinByDamage_ = 0;
};

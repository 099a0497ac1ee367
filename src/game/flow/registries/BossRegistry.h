#pragma once

#include <vector>

#include "game/Facets.h"

class Enemy;

/// A facet of GameManager: the bosses that are alive in the running wave.
class BossRegistry {
public:
    void RegisterBoss(Handle<Enemy> e);
    /// The last boss takes the rest of its wave with it.
    void UnregisterBoss(Handle<Enemy> e);
    /// Forgets the bosses that have been destroyed.
    void CheckRegisterBoss();
    int GetRegisterBossCount() const { return static_cast<int>(mRegisterBossSaver_.size()); }
    const std::vector<Handle<Enemy>>& GetRegistBoss() const { return mRegisterBossSaver_; }

    /// Each once, in the order of their coming.
    std::vector<Handle<Enemy>> mRegisterBossSaver_;
};

#pragma once

#include "game/Facets.h"

class BaseItemData;
class Enemy;

/// A facet of GameManager: decides all that falls out of a dead enemy.
class EnemyDrops : public ManagerFacet {
public:
    /// `dropOther` stands for heals, gold and experience. A boss drops those as it dies, and its items with its wreck.
    void DoDropLogicBy(Enemy& enemy, bool dropItem, bool dropOther);

    /// The item may be null.
    void CreateItemObject(std::shared_ptr<BaseItemData> item, const Node& source);
    /// A `counted` heal uses up one of those that the wave allows.
    Routine DropHpObject(Vec3 position, float delay, bool counted);

    /// In all the player's battles.
    uint32_t mKilledEnemyTotalCount_ = 0;

private:
    void DropHeals(const Enemy& enemy);
    void DropWaveItems(const Enemy& enemy);
    void DropZoneItems(const Enemy& enemy);
};

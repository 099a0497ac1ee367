#pragma once

#include "game/Facets.h"

class Enemy;

/// A facet of GameManager: the coins that kills and hits shake loose.
class CoinDrops : public ManagerFacet {
public:
    /// One coin after the other: each frame, or at a positive interval. Their values wander about `value`.
    Routine DoDropGoldLogic(int value, Vec3 position, int count, float interval = -1.f, float offsetX = 0.f);
    /// Starts that on the manager.
    void DropCoins(int value, Vec3 position, int count) {
        Host().StartRoutine(DoDropGoldLogic(value, position, count));
    }

    void DropGoldOf(const Enemy& enemy);
    void DoDropExtraCoin(Vec3 position, int count);
    void DoDropExtraCoinOfSage(Vec3 position, int count);
};

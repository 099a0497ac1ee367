#pragma once

#include "game/Facets.h"

class Enemy;

/// A facet of GameManager: the items that the client rolls by itself, beside those that the server deals.
class BonusDrops : public ManagerFacet {
public:
    // A holiday's tokens for a cleared wave, while that holiday is on.
    void DropStocking(const Node& source, bool isBoss);
    void DropLantern(const Node& source, bool isBoss);
    void DropCake(const Node& source, bool isBoss);

    // The server deals these rewards, so no battle asks for them.
    /// The wave's first-clear reward.
    void DoExtraDropLogic(const Enemy& enemy);
    /// Six stacks of materials and one other thing from the stage's drop table.
    void ActivityExtraDrop(const Enemy& enemy);
    void DoBossRushDropLogic(const Enemy& enemy);
    /// A timed box from a late boss, and a better one from the last.
    void DropBox(const Enemy& enemy, bool isBoss);

    bool mIsDroppedFirstTimeLimitBox_ = false;
};

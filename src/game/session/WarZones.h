#pragma once

#include "data/profile/RankType.h"
#include "game/Facets.h"

/// A facet of GameManager: the partitions of the leaderboards in which the player competes.
class WarZones {
public:
    void SetPlayerWarZoneID(RankType type, int id) { mPlayerWarZoneIDByRankTypeDic_[type] = id; }

    /// As the login assigned it; -1 before.
    int mPlayerWarZoneID = -1;
    /// As the ranking service has reported them.
    OrderedMap<RankType, int> mPlayerWarZoneIDByRankTypeDic_;
};

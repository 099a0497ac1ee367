#pragma once

#include "data/profile/RankType.h"
#include "game/Facets.h"
#include "game/sync/LoginState.h"

/// A facet of GameManager: the partitions of the leaderboards in which the player competes.
class WarZones {
public:
    void SetPlayerWarZoneID(RankType type, int id) { mPlayerWarZoneIDByRankTypeDic_[type] = id; }
    /// The partition of that ranking, else the login's, after the login's prefix: "-1" before any.
    std::string GetPlayerWarZoneID(RankType type) const {
        const auto found = mPlayerWarZoneIDByRankTypeDic_.find(type);
        return *LoginState::WARZONE_PREFIX +
               std::to_string(found != mPlayerWarZoneIDByRankTypeDic_.end() ? found->second : mPlayerWarZoneID);
    }

    /// As the login assigned it; -1 before.
    int mPlayerWarZoneID = -1;
    /// As the ranking service has reported them.
    OrderedMap<RankType, int> mPlayerWarZoneIDByRankTypeDic_;
};

#pragma once

#include <optional>
#include <vector>

#include "data/rewards/TreasureBox.h"
#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class BaseEquipmentData;

/// A facet of GameRunningData: the shop's chests, and what opening one gives.
class TreasureChests {
public:
    void InitTreasureBoxes();
    std::shared_ptr<TreasureBox> GetTreasureBoxDataByType(TreasureType type) const {
        return FindOrEmpty(mTreasureBoxDic_, type);
    }
    /// Draws the pieces of one opening, without storing them, and moves the pity counters on. Nothing, with an error,
    /// for a chest that is unknown or empty.
    std::optional<std::vector<std::shared_ptr<BaseEquipmentData>>> GetBoxEquipments(TreasureType type);

    OrderedMap<TreasureType, std::shared_ptr<TreasureBox>> mTreasureBoxDic_;
};

#pragma once

#include "data/items/ItemType.h"
#include "data/rules/TreasureType.h"

/// A kind of chest in the shop.
class TreasureBox {
public:
    void Init(int row);

    int mDataIndex = 0;
    /// How many things it gives.
    int mGetCount = 0;
    TreasureType mBoxType{};
    ItemType mCostType{};
    int mCostCount = 0;
    /// Seconds between free openings.
    int mTimimg = 0;
};

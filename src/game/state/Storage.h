#pragma once

#include "data/items/ItemType.h"
#include "game/Facets.h"

class ItemData;

/// A facet of GameRunningData: the currencies and item stacks that the player holds.
class Storage {
public:
    static constexpr int kStartingGold = 700;

    /// The stored stack, or else an empty one that is not stored.
    std::shared_ptr<ItemData> GetStorageItemByType(ItemType type) const;

    int mGold = kStartingGold;
    /// By the item's row, which is its ItemType.
    OrderedMap<int, std::shared_ptr<ItemData>> mAllItemsDic_;
};

#pragma once

#include <memory>
#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;

/// A facet of GameManager: the two chests of the endless mode, whose awards this device draws when the server's
/// opening brings none.
class EndlessChests {
public:
    struct ChestData {
        /// A candidate of an award group: the item and the count that its link gives.
        struct Candidate {
            std::shared_ptr<BaseItemData> item;
            int count = 0;
        };

        /// One award from each group, in the groups' order: a fresh item of the candidate drawn. A plain item's count
        /// c above 0 becomes c and up to, not including, half of c rounded up more.
        SharedList<BaseItemData> GetAwards() const;

        /// Seconds until the chest opens.
        int mOpenSeconds = 0;
        /// By the group's key, the candidates in the table's order.
        OrderedMap<int, std::vector<Candidate>> mAwards;
        int mPrice = 0;
    };

    /// The first and the second kind, from the chest table's twin.
    void LoadChestData();

    std::vector<ChestData> mChestDataList;
};

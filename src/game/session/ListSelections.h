#pragma once

#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: what the player has picked in a list, kept outside its cells because the cells are
/// recycled. The windows that own the lists fill them.
class ListSelections {
public:
    /// Units picked of each entry of the shop mall, by the entry's index.
    std::vector<int> mSelfServiceShopReadyToBuyCountList_;
    /// What those picked units cost together in gems, as the shop mall last counted them: a cell offers one more
    /// only while the player's gems pay for it on top of these.
    int mSelfServiceShopBasketGems_ = 0;
    /// Which triples of the forge-all window are to be fused, by the triple's index.
    std::vector<bool> mForgeSelectedTagList;
    /// The suit that the remake-card chooser has picked; suits count from 1.
    int mSelectSuitIndex_ = 0;
};

#pragma once

#include <memory>
#include <set>
#include <vector>

#include "game/Facets.h"

class BaseItemData;

/// The goods that the merchant between the waves offers for battle experience, rolled afresh each time that the
/// shop opens from a row of the supply shop's table, or of the endless shop's. A record's mConsumeExpCount_ is its
/// price.
class ExpShopOffer {
public:
    using Good = std::shared_ptr<BaseItemData>;

    /// Draws each slot's good and lists them by slot. Stage skills that cannot rise any further, those already
    /// offered by this shop and, in the expedition, skill rows 33 and 40 are never offered.
    std::vector<Good> Roll(int shopIndex, bool endlessShop, bool expedition);

    /// Candidates by slot, in the order in which the slots were first filled.
    OrderedMap<int, std::vector<Good>> mAllItemData_;
    /// Skill rows offered so far, so that two slots never offer the same.
    std::set<int> skillHadSet_;
};

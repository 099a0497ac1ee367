#pragma once

#include <cstdint>

#include "engine/core/base/OrderedMap.h"

/// A facet of GameManager: the set of gifts that is picked for this player by what they have paid.
class UserDistinctOffer {
public:
    struct SelectedEquip {
        int index = 0;
        int count = 0;
    };

    float UD_TotalPayValue_ = 0.f;
    int UD_TotalPayTimes_ = 0;
    int UD_OpenWishBoxTimes_ = 0;

    bool UD_CheckLogicTag_ = false;
    int UD_CheckTimes_ = 0;
    /// A bit for each set that is no longer considered.
    int UD_NoCheckIndexBit_ = 0;

    /// The set on offer; -1 for none.
    int UD_RecordIndex1_ = -1;
    int UD_RecordIndex2_ = -1;
    /// Seconds: when it was picked.
    int64_t UD_RecordTimestamp_ = 0;
    /// A bit for each of its three gifts that is bought.
    int UD_BoughtIndexBit_ = 0;
    /// The player's choices in the flash sale, by offer.
    engine::OrderedMap<int, SelectedEquip> UD_SelectedEquipDic_;
};

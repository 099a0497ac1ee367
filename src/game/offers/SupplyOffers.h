#pragma once

#include <cstdint>
#include <vector>

#include "data/equipment/EquipmentTypes.h"

/// A facet of GameManager: the offers of equipment and its materials that come up as the player needs them. Times are
/// seconds since 1970.
class SupplyOffers {
public:
    /// Picks at random one purple piece, other than skill equipment, of which the player holds exactly two, as the
    /// supply's only piece. False, with no piece, when there is none.
    bool SetPurpleEquipSupplyData();

    // The purple equipment: its kind, or 0 while there is no offer; when it began; when one was last looked for.
    int mEquipSupplyType_ = 0;
    int64_t mEquipSupplyTime_ = 0;
    int64_t mPurpleSupplyCheckTime_ = 0;
    /// The table and row of each piece on offer.
    std::vector<std::pair<int, int>> mSupplyEquipments_;
    int64_t mWeaponEquipedTime_ = 0;

    // The materials for a kind of equipment.
    bool mEquipMTSupplyTag_ = false;
    int mEquipMTSupplyLv_ = 0;
    GoodType mEquipMTSupplyType_ = GoodType::eNone;
    int64_t mEquipMTSupplyTime_ = 0;

    // The offer to a player who has come back.
    int mComeBackSupplyTag_ = 0;
    int64_t mComeBackSupplyTime_ = 0;
};

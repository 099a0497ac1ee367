#pragma once

#include <cstdint>

#include "tables/Item.h"

namespace backend {

/// Rows of the item table that the handlers price in. The row is the client's item type.
enum class ItemRow {
    eMaterialWeapon = 0,
    eMaterialArmor = 1,
    eMaterialChip = 2,
    eMaterialWingman = 3,
    eGold = 4,
    eDiamond = 5,
    eKeyGood = 7,
    eKeyEpic = 8,
    eMoreLife = 16,
    eMaterialPlane = 18,
    eMaterialSkill = 19,
    eWeekCoin = 20,
    eWorldBossCoin = 23,
    eMovieTicket = 45,
    eEvolution = 49,
    ePowerAddItem = 69,
    eTrialFieldUpgradeCard = 77,
    eTrialFieldTicket = 78,
};

/// The goods key under which the ledger holds an item.
constexpr int64_t GoodsKey(ItemRow row) {
    return int64_t{tables::Item::kTable.number} * 10000 + static_cast<int>(row);
}

}  // namespace backend

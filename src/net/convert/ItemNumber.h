#pragma once

#include <cstdint>

#include "data/equipment/BaseEquipmentData.h"

/// A row of a table and a level, which the server packs into one number.
struct ItemNumber {
    int table = 0;
    int row = 0;
    int level = 0;

    static ItemNumber Of(const BaseItemData& record, int level = 0) {
        return {record.mDataTypeIndex_, record.mDataIndex_, level};
    }

    /// Goods and crystals, which have no level.
    static constexpr ItemNumber FromGoods(uint32_t number) {
        return {static_cast<int>(number / kGoodsTable), static_cast<int>(number % kGoodsTable)};
    }
    constexpr uint32_t AsGoods() const { return table * kGoodsTable + row; }

    /// Equipment and cannons.
    static constexpr ItemNumber FromEquipment(uint32_t number) {
        return {static_cast<int>(number / kEquipmentTable), static_cast<int>(number % kEquipmentTable / kEquipmentRow),
                static_cast<int>(number % kEquipmentRow)};
    }
    constexpr uint32_t AsEquipment() const { return table * kEquipmentTable + row * kEquipmentRow + level; }

    /// The server may leave the level out.
    constexpr int LevelOrFirst() const { return level == 0 ? 1 : level; }

    static constexpr uint32_t kGoodsTable = BaseItemData::kGoodsKeyTableFactor;
    static constexpr uint32_t kEquipmentTable = BaseEquipmentData::kItemIdTableFactor;
    static constexpr uint32_t kEquipmentRow = BaseEquipmentData::kItemIdRowFactor;
};

/*
 * Reads a prize's row and sorts its linked goods into pieces of equipment and one ItemData.
 */
#include "data/shop/ShopEpicAwardData.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "framework/Prelude.h"
#include "tables/EpicChestAward.h"

void ShopEpicAwardData::Init(int row) {
    mIndex_ = row;
    mCount_ = Cell(tables::GD_ID_TotalDrawBox_Times_Int, row);
    for (const DataLinkList& link : Links(tables::GD_TYPE_TotalDrawBox, row)) {
        const auto goods = BaseItemData::CreateCounted(link.table, link.row, 1);
        if (auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(goods)) mEquipList_.push_back(std::move(piece));
        // Null when the goods are no ItemData, and the loop goes on. The first ItemData ends it,
        // so links after that one are not read.
        mRandEquipData_ = std::dynamic_pointer_cast<ItemData>(goods);
        if (mRandEquipData_) break;
    }
}

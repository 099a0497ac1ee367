/*
 * Reads the rows of a chest table into memory and later draws the awards of a chest from them.
 * Loading sorts each row's links into groups of candidates by key; a draw takes one candidate from
 * each group and creates a new item for it, so the loaded candidates serve again for the next
 * draw.
 */
#include "game/payments/EndlessChests.h"

#include <cmath>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "engine/core/runtime/Random.h"
#include "game/state/Storage.h"
#include "tables/TimedBox.h"

namespace {

constexpr int kEndlessChestKinds = 2;

}  // namespace

void EndlessChests::LoadChestData() {
    mChestDataList.clear();
    for (int row = 0; row < kEndlessChestKinds && row < RowCount(tables::TimedBox::kTwin); ++row) {
        ChestData chest;
        chest.mOpenSeconds = Cell(tables::TimedBox::Minutes, row) * 60;
        chest.mPrice = Cell(tables::TimedBox::Price, row);
        for (const DataLinkList& link : Links(tables::TimedBox::kTwin, row)) {
            // The first value is the group's key and the second the count, so a shorter link has
            // no place in a group.
            if (link.values.size() < 2) continue;
            auto item = Storage::CreateBaseItem(link.table, link.row, 1);
            if (!item) continue;
            chest.mAwards[link.values[0]].push_back({std::move(item), link.values[1]});
        }
        mChestDataList.push_back(std::move(chest));
    }
}

SharedList<BaseItemData> EndlessChests::ChestData::GetAwards() const {
    SharedList<BaseItemData> awards;
    for (const auto& [group, candidates] : mAwards) {
        if (candidates.empty()) continue;
        const Candidate& drawn = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        if (!drawn.item) continue;
        auto award = Storage::CreateBaseItem(drawn.item->mDataTypeIndex_, drawn.item->mDataIndex_, 1);
        if (!award) continue;
        if (std::dynamic_pointer_cast<ItemData>(award)) {
            // With a count of 5, half rounded up is 3, so 0 to 2 are added and the award holds 5
            // to 7.
            const int count = drawn.count;
            award->mCount_ =
                count > 0 ? count + engine::Random::Range(0, static_cast<int>(std::ceil(count * 0.5))) : count;
        }
        awards.push_back(std::move(award));
    }
    return awards;
}

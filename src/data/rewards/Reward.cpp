/*
 * Turns table links into light Reward values, and those into item records on demand, dropping the
 * ones that yield no item.
 */
#include "data/rewards/Reward.h"

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "framework/Prelude.h"

std::vector<Reward> Reward::LinkedFrom(TableId table, int row) {
    std::vector<Reward> rewards;
    for (const DataLinkList& link : Links(table, row)) rewards.push_back(FromLink(link));
    return rewards;
}

std::shared_ptr<BaseItemData> Reward::CreateItem() const {
    auto item = BaseItemData::CreateCounted(table, row, count);
    if (!item) Log::Warning("A reward is left out: row {0} of table {1} gives no goods", row, table);
    return item;
}

std::vector<std::shared_ptr<BaseItemData>> CreateItems(const std::vector<Reward>& rewards) {
    std::vector<std::shared_ptr<BaseItemData>> items;
    for (const Reward& reward : rewards) {
        // Skipping nulls can make the result shorter than the input, so positions in the two lists
        // need not match.
        if (auto item = reward.CreateItem()) items.push_back(std::move(item));
    }
    return items;
}

/*
 * Builds a week's shelf from the links of its row, each of which carries price, count and limit,
 * in that order.
 */
#include "data/activities/WorldBossConversion.h"

#include "data/Tables.h"
#include "data/rewards/Reward.h"
#include "tables/WorldBossShelf.h"

void WorldBossConversion::Init(int row) {
    const std::vector<DataLinkList> links = Links(tables::GD_TYPE_WorldBoss_exchange, row);
    for (int i = 0; i < std::ssize(links); ++i) {
        const DataLinkList& link = links[i];
        const int price = link.Value(0), count = link.Value(1), limit = link.Value(2);
        // A link that makes no item is left out, but the others keep their link positions: if the
        // second of three fails, the list holds the indexes 0 and 2.
        if (auto item = Reward{link.table, link.row, count}.CreateItem()) {
            mWorldBossItemDataList_.push_back(std::make_shared<WorldBossItemData>(item, price, count, limit, i));
        }
    }
}

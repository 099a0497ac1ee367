#include "data/Tables.h"

#include "game/session/TableLoading.h"

const DataSets& Tables() {
    return Manager<TableLoading>();
}

std::vector<DataLinkList> LinksTo(int target, TableId table, int row) {
    std::vector<DataLinkList> links = Links(table, row);
    std::erase_if(links, [target](const DataLinkList& link) { return link.table != target; });
    return links;
}

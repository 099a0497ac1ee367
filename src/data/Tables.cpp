#include "data/Tables.h"

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit TablesSource::Function gSource = nullptr;

}  // namespace

const DataSets& Tables() {
    if (!gSource) throw std::logic_error("no layer has said where the tables are");
    return gSource();
}

TablesSource::TablesSource(Function source) {
    gSource = source;
}

std::vector<DataLinkList> LinksTo(int target, TableId table, int row) {
    std::vector<DataLinkList> links = Links(table, row);
    std::erase_if(links, [target](const DataLinkList& link) { return link.table != target; });
    return links;
}

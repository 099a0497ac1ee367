#pragma once

#include <memory>
#include <vector>

#include "data/table/Column.h"

class BaseItemData;

/// Goods as a table names them. The item record is made only when they are shown or granted.
struct Reward {
    /// The link's first value is the count.
    static Reward FromLink(const DataLinkList& link) { return {link.table, link.row, link.Value(0)}; }
    /// One for each link of the row.
    static std::vector<Reward> LinkedFrom(TableId table, int row);

    /// Null, with a warning, for goods that do not exist.
    std::shared_ptr<BaseItemData> CreateItem() const;

    bool operator==(const Reward&) const = default;

    int table = 0;
    int row = 0;
    int count = 0;
};

/// The item records of those that exist.
std::vector<std::shared_ptr<BaseItemData>> CreateItems(const std::vector<Reward>& rewards);

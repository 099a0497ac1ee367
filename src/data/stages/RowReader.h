#pragma once

#include <string>
#include <vector>

#include "data/table/Column.h"
#include "data/table/GameDataContainer.h"

/// One row of a table that is chosen at run time among several with the same layout: a column gives only its position
/// and type.
struct RowReader {
    int operator[](Column<int> column) const { return set.GetGameDataInt(table, row, column.index); }
    bool operator[](Column<bool> column) const { return set.GetGameDataList(table, row, column.index) == 1; }
    float operator[](Column<float> column) const { return set.GetGameDataFloat(table, row, column.index); }
    RowRef operator[](Column<RowRef> column) const { return set.GetGameDataElement(table, row, column.index); }
    const std::string& operator[](Column<std::string> column) const {
        return set.GetGameDataString(table, row, column.index);
    }
    std::string operator[](Column<SpriteCell> column) const {
        return set.GetGameDataSprite(table, row, column.index).value_or("");
    }

    std::vector<DataLink> Links() const {
        std::vector<DataLink> links;
        for (int i = 0; i < set.GetGameDataLinkCount(table, row); ++i) {
            if (const auto link = set.GetGameDataLink(table, row, i)) links.push_back(*link);
        }
        return links;
    }

    const GameDataContainer& set;
    int table;
    int row;
};

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/Tables.h"
#include "data/table/DataTypeElement.h"
#include "data/table/GameDataContainer.h"

/// Changes to the loaded tables for one test, whichever layer loaded them.
struct TableEdits {
    /// The number of a named row; throws for a name that the table lacks.
    static int Row(TableId table, std::string_view name) {
        const int row = Tables().FindRow(table, name);
        if (row < 0) throw std::invalid_argument(fmt::format("table {} has no row {}", table.number, name));
        return row;
    }

    /// The text that a cell stores, to change for this test. Call Reparse afterwards.
    template <class Kind>
    static std::string& StoredCell(Column<Kind> column, int row) {
        return StoredCell(column.table, row, column.index);
    }
    static std::string& StoredCell(TableId table, int row, int column) {
        return Tables().Set(table.set).GetGameData(table.number, row)->propertyValue.at(column);
    }

    static void Reparse() {
        Tables().mEditorDataTamri->LoadData();
        Tables().mEditorDataOrvel->LoadData();
    }

    /// Replaces a row's extra links for this test.
    static void SetLinks(TableId table, int row, const std::vector<DataLinkList>& links) {
        const GameDataContainer& set = Tables().Set(table.set);
        DataScriptBase& from = *set.GetGameData(table.number, row);
        from.extraLinks.clear();
        from.extraValues.clear();
        for (const DataLinkList& link : links) {
            from.extraLinks.push_back(set.gameDataElements.at(link.table)->gameDataElements.at(link.row));
            from.extraValues.push_back({link.values});
        }
    }
};

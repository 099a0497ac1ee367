/*
 * Loads the game's tables into a test engine and lets a test change them in place. An edit through
 * StoredCell touches only the stored text, so Reparse has to follow it, which loads both data sets
 * again.
 */
#include "support/client/TestGame.h"

#include "data/table/DataTypeElement.h"
#include "data/table/GameDataContainer.h"
#include "game/session/TableLoading.h"

TestGame::TestGame(uint64_t seed) : TestEngine(seed) {
    Manager<TableLoading>().LoadEditorDataInTestScene();
}

int TestGame::Row(TableId table, std::string_view name) {
    const int row = Tables().FindRow(table, name);
    // A negative row means that the name was not found; throwing here keeps it from being used as
    // an index.
    if (row < 0) throw std::invalid_argument(fmt::format("table {} has no row {}", table.number, name));
    return row;
}

std::string& TestGame::StoredCell(TableId table, int row, int column) {
    return Tables().Set(table.set).GetGameData(table.number, row)->propertyValue.at(column);
}

void TestGame::Reparse() {
    Tables().mEditorDataTamri->LoadData();
    Tables().mEditorDataOrvel->LoadData();
}

void TestGame::SetLinks(TableId table, int row, const std::vector<DataLinkList>& links) {
    const GameDataContainer& set = Tables().Set(table.set);
    DataScriptBase& from = *set.GetGameData(table.number, row);
    from.extraLinks.clear();
    from.extraValues.clear();
    for (const DataLinkList& link : links) {
        // Targets are looked up in the row's own data set, so table and row numbers of the other
        // set do not work here.
        from.extraLinks.push_back(set.gameDataElements.at(link.table)->gameDataElements.at(link.row));
        from.extraValues.push_back({link.values});
    }
}

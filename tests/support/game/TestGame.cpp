/*
 * Loads the tables on top of the test engine and passes the table helpers on to TableEdits.
 */
#include "support/game/TestGame.h"

#include "game/session/TableLoading.h"
#include "support/data/TableEdits.h"

// The engine base is built first, so its constructor has finished before the tables are loaded.
TestGame::TestGame(uint64_t seed) : TestEngine(seed) {
    Manager<TableLoading>().LoadEditorDataInTestScene();
}

int TestGame::Row(TableId table, std::string_view name) {
    return TableEdits::Row(table, name);
}

std::string& TestGame::StoredCell(TableId table, int row, int column) {
    return TableEdits::StoredCell(table, row, column);
}

void TestGame::Reparse() {
    TableEdits::Reparse();
}

void TestGame::SetLinks(TableId table, int row, const std::vector<DataLinkList>& links) {
    TableEdits::SetLinks(table, row, links);
}

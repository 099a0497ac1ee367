#pragma once

#include "data/Tables.h"
#include "game/Facets.h"
#include "support/TestEngine.h"

/// A TestEngine with a game manager that has the game's real tables loaded. The player's model is still empty.
class TestGame : public TestEngine {
public:
    explicit TestGame(uint64_t seed = 1);

    /// The number of a named row; throws for a name that the table lacks.
    static int Row(TableId table, std::string_view name);
    /// The text that a cell stores, to change for this test. Call Reparse afterwards.
    template <class Kind>
    static std::string& StoredCell(Column<Kind> column, int row) {
        return StoredCell(column.table, row, column.index);
    }
    static void Reparse();
    /// Replaces a row's extra links for this test.
    static void SetLinks(TableId table, int row, const std::vector<DataLinkList>& links);

private:
    static std::string& StoredCell(TableId table, int row, int column);
};

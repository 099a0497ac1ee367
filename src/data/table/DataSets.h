#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/Column.h"

class GameDataContainer;

/// The two data sets, read by the constants of "tables/<Table>.h": `Read(tables::Plane::Attack, row)`.
/// Reads throw as GameDataContainer's do, and MissingDataError while the set is not loaded.
class DataSets {
public:
    /// The built-in assets.
    static constexpr std::string_view kMainAsset = "GameData";
    static constexpr std::string_view kSecondAsset = "GameDataOrvel";

    const GameDataContainer& Set(DataSet set) const;

    /// Also for a list column: counted from 0, and -1 for none.
    int Read(Column<int> column, int row) const;
    bool Read(Column<bool> column, int row) const;
    float Read(Column<float> column, int row) const;
    /// A path, or the key of a text.
    const std::string& Read(Column<std::string> column, int row) const;
    /// The sprite's key; empty for none.
    std::string Read(Column<SpriteCell> column, int row) const;
    RowRef Read(Column<RowRef> column, int row) const;
    /// The behaviour's index, or -1.
    int Read(Column<AiCell> column, int row) const;
    Color32 Read(Column<Color32> column, int row) const;
    const engine::Curve& Read(Column<engine::Curve> column, int row) const;

    int RowCount(TableId table) const;
    /// The row of that name, or -1. For tests and tools: the game follows links.
    int FindRow(TableId table, std::string_view rowName) const;
    /// The row's extra links in order; none for a row that does not exist.
    std::vector<DataLinkList> Links(TableId table, int row) const;

    /// The main set: numbers, text keys and links.
    std::shared_ptr<GameDataContainer> mEditorDataTamri;
    /// The second set: the icons and asset paths of the main set's rows, and tables of its own.
    std::shared_ptr<GameDataContainer> mEditorDataOrvel;
};

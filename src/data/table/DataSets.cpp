/*
 * Reads cells of the two data sets through typed column constants. The column's type picks the
 * Read overload, and with it the container's getter, while the column's table names the data set
 * and the table number. Every call goes through Set, which throws while that data set is not
 * loaded, so the other methods need no check of their own.
 */
#include "data/table/DataSets.h"

#include "data/table/GameDataContainer.h"

const GameDataContainer& DataSets::Set(DataSet set) const {
    const auto& container = set == DataSet::eMain ? mEditorDataTamri : mEditorDataOrvel;
    if (!container) throw MissingDataError("the configuration data is not loaded");
    // The reference lasts only as long as the container, so it must not be kept while
    // mEditorDataTamri or mEditorDataOrvel is replaced.
    return *container;
}

int DataSets::Read(Column<int> column, int row) const {
    return Set(column.table.set).GetGameDataInt(column.table.number, row, column.index);
}

bool DataSets::Read(Column<bool> column, int row) const {
    // A bool is stored as a list entry: 1 is true, and 0 or -1 is false.
    return Set(column.table.set).GetGameDataList(column.table.number, row, column.index) == 1;
}

float DataSets::Read(Column<float> column, int row) const {
    return Set(column.table.set).GetGameDataFloat(column.table.number, row, column.index);
}

const std::string& DataSets::Read(Column<std::string> column, int row) const {
    return Set(column.table.set).GetGameDataString(column.table.number, row, column.index);
}

std::string DataSets::Read(Column<SpriteCell> column, int row) const {
    return Set(column.table.set).GetGameDataSprite(column.table.number, row, column.index).value_or("");
}

RowRef DataSets::Read(Column<RowRef> column, int row) const {
    return Set(column.table.set).GetGameDataElement(column.table.number, row, column.index);
}

int DataSets::Read(Column<AiCell> column, int row) const {
    return Set(column.table.set).GetGameDataTypeAI(column.table.number, row, column.index);
}

Color32 DataSets::Read(Column<Color32> column, int row) const {
    return Set(column.table.set).GetGameDataColor(column.table.number, row, column.index);
}

const engine::Curve& DataSets::Read(Column<engine::Curve> column, int row) const {
    return Set(column.table.set).GetGameDataAnimationCurve(column.table.number, row, column.index);
}

int DataSets::RowCount(TableId table) const {
    return Set(table.set).GetGameDataCount(table.number);
}

int DataSets::FindRow(TableId table, std::string_view rowName) const {
    return Set(table.set).FindRow(table.number, rowName);
}

std::vector<DataLinkList> DataSets::Links(TableId table, int row) const {
    const GameDataContainer& set = Set(table.set);
    std::vector<DataLinkList> links;
    for (int i = 0; i < set.GetGameDataLinkCount(table.number, row); ++i) {
        // Links that yield nothing are skipped, so a position in the result can be lower than the
        // link's own index i.
        if (auto link = set.GetGameDataLinkList(table.number, row, i)) links.push_back(std::move(*link));
    }
    return links;
}

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/DataType.h"

// The editor-made form of a table: plain objects whose links refer to the rows themselves.

class GameDataContainer;

struct LinkValueContainer {
    std::vector<int> valueList;
};

struct IDataScriptBase {
    std::string dataName;
    /// The number of the row's table.
    int typeName = 0;
    std::vector<std::string> propertyValue;
    /// Entry i belongs to extra link i.
    std::vector<LinkValueContainer> extraValues;
};

/// One row.
struct DataScriptBase : IDataScriptBase {
    /// The linked row's name and the link's values, joined by "|".
    std::string GetExtraLabel(int link) const;

    GameDataContainer* gameDataContainer = nullptr;
    /// A slot may be empty.
    std::vector<std::weak_ptr<DataScriptBase>> extraLinks;
};

struct IDataTypeElement {
    std::string dataName;
    std::string exportName;
    std::vector<std::string> typeNames;
    std::vector<std::string> typeExports;
    /// For a link column, the name of the table that it points into.
    std::vector<std::string> typePropertys;
};

/// One table.
struct DataTypeElement : IDataTypeElement {
    /// The first row of that name, or -1.
    int GetDataIndex(std::string_view rowName) const;
    std::vector<std::string> GetDataNames() const;

    GameDataContainer* gameDataContainer = nullptr;
    std::vector<DataType> types;
    std::vector<std::shared_ptr<DataScriptBase>> gameDataElements;
};

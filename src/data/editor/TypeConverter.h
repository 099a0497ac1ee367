#pragma once

#include <string_view>

#include "data/table/DataType.h"

/// The names that tools give to column types. Both throw std::invalid_argument for what they do not know.
class TypeConverter {
public:
    /// From one of the seven type names of the earlier table format.
    static DataType ConvertDataType(std::string_view typeName);
    /// What a column of that type has at the end of its export name.
    static std::string_view GetAppendType(DataType type);
};

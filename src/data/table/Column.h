#pragma once

#include <string>

#include "data/table/DataType.h"

// The types of the constants in "tables/<Table>.h", which the content compiler writes.

namespace engine {
struct Curve;
}

enum class DataSet { eMain, eSecond };

/// Each data set numbers its own tables.
struct TableId {
    DataSet set;
    int number;
};

/// The kinds of column that no value type stands for.
struct SpriteCell;
struct AiCell;

/// A column of a table, which knows what its cells hold. DataSets::Read gives the value.
template <class Kind>
struct Column {
    TableId table;
    int index;

    /// For a run of like columns, such as one for each level.
    constexpr Column operator+(int offset) const { return {table, index + offset}; }
};

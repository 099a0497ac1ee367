#pragma once

#include <cstdint>
#include <vector>

/// What a column's cells hold. The values are stored in the data sets.
enum class DataType {
    ElementTypeInt,
    ElementTypeString,
    ElementDataList,
    ElementDataTypeElement,
    ElementTypeScene,
    ElementDataAniAction,
    ElementTypeAI,
    ElementTypeTexture,
    ElementTypePrefeb,
    ElementTypeMesh,
    ElementTypeShader,
    ElementTypeColor,
    ElementTypeAnimatinCurve,
    ElementTypeAsset,
    ElementTypeFloat,
    ElementTypeSprite,
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};

/// What a link cell points at; -1 for a part that was not found.
struct RowRef {
    int table = -1;
    int row = -1;

    bool operator==(const RowRef&) const = default;
};

/// An extra link of a row with its first two values.
struct DataLink {
    int table = -1;
    int row = -1;
    int first = 0;
    int second = 0;

    bool operator==(const DataLink&) const = default;
};

/// An extra link of a row with all its values, whose meaning belongs to the row's table.
struct DataLinkList {
    int table = -1;
    int row = -1;
    std::vector<int> values;

    /// Throws std::out_of_range.
    int Value(int index) const { return values.at(index); }
    bool operator==(const DataLinkList&) const = default;
};

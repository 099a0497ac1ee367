/*
 * Turns type names into DataType and types into export suffixes, both by position in an array. The
 * order of the arrays must therefore follow the enumeration's values, from 0 without gaps.
 */
#include "data/editor/TypeConverter.h"

#include <fmt/format.h>

#include "data/table/Positions.h"

namespace {

// Both in the order of DataType.
constexpr std::string_view kEarlierNames[] = {"eTypeInt",   "eTypeString",    "eDataList", "eDataTypeElement",
                                              "eTypeScene", "eDataAniAction", "eTypeAI"};
// A type's value is its index here, so a new type needs its suffix at the matching place.
constexpr std::string_view kSuffixes[] = {
    "_Int",    "_String", "_List",   "_Data",    "_Scene",          "_Animation", "_Ai",    "_Texture",
    "_Prefab", "_Mesh",   "_Shader", "_Color32", "_AnimationCurve", "_Asset",     "_Float", "_Sprite"};

}  // namespace

// "eTypeScene" stands at position 4 and becomes the type of value 4, for which GetAppendType gives
// "_Scene".
DataType TypeConverter::ConvertDataType(std::string_view typeName) {
    const int type = PositionOf(kEarlierNames, typeName);
    if (type < 0) throw std::invalid_argument(fmt::format("unknown type name {}", typeName));
    return static_cast<DataType>(type);
}

std::string_view TypeConverter::GetAppendType(DataType type) {
    const int value = static_cast<int>(type);
    // With sixteen suffixes the values 0 to 15 pass, and 16 throws instead of reading past the
    // array.
    if (value < 0 || value >= std::ssize(kSuffixes)) throw std::invalid_argument(fmt::format("unknown type {}", value));
    return kSuffixes[value];
}

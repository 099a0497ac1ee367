#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/OrderedMap.h"

using CsvRow = std::vector<std::string>;
/// From a row's first cell to its other cells.
using CsvTable = engine::OrderedMap<std::string, CsvRow>;

/// Reads and writes comma-separated tables whose cells never span lines. The first line fixes the column count.
class CsvSerialization {
public:
    /// Skips rows without a key, cuts long ones and fills short ones up with their key.
    CsvTable& Deserialize(std::string_view text, CsvTable& store);
    CsvTable Deserialize(std::string_view text);
    /// Whole rows; one of another width than the first is skipped.
    std::vector<CsvRow>& DeserializeAsArray(std::string_view text, std::vector<CsvRow>& list);
    std::vector<CsvRow> DeserializeAsArray(std::string_view text);
    /// The cells are good until the next line is parsed.
    const CsvRow& ParseLine(std::string_view line);

    /// One line a row, every cell quoted, and line feeds written as backslash-n.
    static std::string Serialize(const CsvTable& table);

private:
    CsvRow _tokens;
};

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/table/GameDataContainer.h"

/// One data set as the bytes of its exchange message, the way that a bundle carries it.
class GameDataBuffer {
public:
    static constexpr std::string_view AIDataPath = "AIData/AIBin";
    static constexpr std::string_view DataListPath = "DataLists";
    /// The names of the two sets' files inside their bundles.
    static constexpr std::string_view TamriDataPath = "Assets/Editor/TamriDataBuffer.asset";
    static constexpr std::string_view OrvelDataPath = "Assets/Editor/OrvelDataBuffer.asset";

    explicit GameDataBuffer(std::string bytes = {}) : protoMemoryArray(std::move(bytes)) {}

    // Both throw engine::FormatError for bytes that do not decode, and leave LoadData to the caller. While the engine
    // runs, they also attach its AI table and its lists.
    std::shared_ptr<GameDataContainer> ToGameDataContainer() const;
    std::shared_ptr<GameDataContainer> ToEditorMadeContainer() const;

    /// Writes an editor-made container. Empty link slots are left out, with their values.
    void FromGameDataContainer(const GameDataContainer& container);

    // A row's name, table, cells and link values, but not its links.
    static PlaneGameData::ProtoDataScriptBase ToProtoDataScriptBase(const DataScriptBase& row);
    static std::shared_ptr<DataScriptBase> ToDataScriptBase(const PlaneGameData::ProtoDataScriptBase& row);

    std::string protoMemoryArray;
};

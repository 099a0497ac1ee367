// A data set in either of its encodings, as a bundle or a build brings it: it is refused with a format error, or it
// loads and every cell reads. An editor-made set that loads writes out as bytes that load as the same set.

#include <fuzzer/FuzzedDataProvider.h>

#include "data/table/DataTypeElement.h"
#include "data/table/GameDataBuffer.h"
#include "engine/core/base/Files.h"
#include "engine/platform/Folders.h"
#include "fuzz/Fuzz.h"

namespace {

/// What an editor-made set holds, but for its empty link slots, which are not written.
std::vector<std::string> Contents(const GameDataContainer& set) {
    std::vector<std::string> contents;
    for (const auto& table : set.gameDataElements) {
        contents.push_back(table->dataName + "/" + table->exportName + "/" + std::to_string(table->types.size()));
        for (const auto& row : table->gameDataElements) {
            contents.push_back(row->dataName + "@" + std::to_string(row->typeName));
            contents.insert(contents.end(), row->propertyValue.begin(), row->propertyValue.end());
            for (const auto& slot : row->extraLinks) {
                if (const auto linked = slot.lock()) contents.push_back("->" + linked->dataName);
            }
        }
    }
    return contents;
}

std::shared_ptr<GameDataContainer> Loaded(const GameDataBuffer& bytes, bool exchange) {
    try {
        auto set = exchange ? bytes.ToGameDataContainer() : bytes.ToEditorMadeContainer();
        set->LoadData();
        return set;
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool exchange = input.ConsumeBool();
    const GameDataBuffer bytes(input.ConsumeRemainingBytesAsString());
    const std::shared_ptr<GameDataContainer> set = Loaded(bytes, exchange);
    if (!set || exchange) return 0;

    GameDataBuffer written;
    written.FromGameDataContainer(*set);
    const std::shared_ptr<GameDataContainer> again = Loaded(written, false);
    if (!again || Contents(*again) != Contents(*set)) Fail("the data set reads back otherwise");
    return 0;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    // The last byte chooses the editor-made encoding, in which the build writes them.
    for (const char* name : {"GameData.dataset", "GameDataOrvel.dataset"}) {
        if (auto bytes = engine::ReadFile(engine::BuiltInAssetFolder() / name)) seeds.push_back(*bytes + '\0');
    }
    return seeds;
}

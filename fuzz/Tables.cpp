// A data set in either of its encodings, as a bundle or a build brings it: it is refused with a format error, or it
// loads and every cell reads. An editor-made set that loads writes out as bytes that load as the same set.

#include <fuzzer/FuzzedDataProvider.h>

#include "data/table/GameDataBuffer.h"
#include "engine/core/base/Files.h"
#include "engine/platform/Folders.h"
#include "fuzz/Fuzz.h"

namespace {

/// The set's shape: its tables, and the rows and links of each.
std::vector<int> Shape(const GameDataContainer& set) {
    std::vector<int> shape;
    for (const std::string& name : set.GetGroupNames()) {
        const int table = set.GetGroupIndex(name);
        shape.push_back(table);
        const int rows = set.GetGameDataCount(table);
        shape.push_back(rows);
        for (int row = 0; row < rows; ++row) shape.push_back(set.GetGameDataLinkCount(table, row));
    }
    return shape;
}

std::shared_ptr<GameDataContainer> Loaded(const GameDataBuffer& bytes, bool exchange) {
    try {
        auto set = exchange ? bytes.ToGameDataContainer() : bytes.ToEditorMadeContainer();
        set->LoadData();
        Shape(*set);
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
    if (!again || Shape(*again) != Shape(*set)) Fail("the data set reads back otherwise");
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

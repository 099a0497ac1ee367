/*
 * Reads two data set files from one folder and hands them out together as a read-only DataSets.
 * LoadSet takes each file whole, decodes it and then loads its data. A file that cannot be opened
 * throws, so the caller never gets a half-filled pair.
 */
#include "backend/core/GameTables.h"

#include <fstream>
#include <sstream>

#include "data/table/GameDataContainer.h"

namespace backend {
namespace {

std::shared_ptr<GameDataContainer> LoadSet(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path file = folder / (std::string(name) + std::string(GameDataContainer::kExtension));
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("the back end cannot read the data set " + file.filename().string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    auto set = GameDataContainer::Decode({file.filename().string(), std::move(bytes).str()});
    set->LoadData();
    return set;
}

}  // namespace

std::shared_ptr<const DataSets> LoadGameTables(const std::filesystem::path& assetFolder) {
    auto tables = std::make_shared<DataSets>();
    tables->mEditorDataTamri = LoadSet(assetFolder, DataSets::kMainAsset);
    tables->mEditorDataOrvel = LoadSet(assetFolder, DataSets::kSecondAsset);
    // Set after LoadSet has returned, so LoadData has already run by then.
    tables->mEditorDataOrvel->bOrvelGameData = true;
    return tables;
}

}  // namespace backend

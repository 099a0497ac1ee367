#pragma once

#include <filesystem>
#include <memory>

#include "data/table/DataSets.h"

namespace backend {

/// The client's own data sets, read from the folder of built-in assets, so that prices and rewards are the client's.
/// Throws std::runtime_error when a set is missing or broken.
std::shared_ptr<const DataSets> LoadGameTables(const std::filesystem::path& assetFolder);

}  // namespace backend

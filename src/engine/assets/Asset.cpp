/*
 * Hands over a file's bytes unchanged, moved and not copied, and registers the base class.
 */
#include "engine/assets/Asset.h"

#include "engine/core/data/Register.h"

namespace engine {

std::shared_ptr<BytesAsset> BytesAsset::Decode(AssetFile file) {
    auto asset = std::make_shared<BytesAsset>();
    asset->bytes = std::move(file.bytes);
    return asset;
}

}  // namespace engine

REGISTER_RECORD(engine::Asset);

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

namespace engine {

/// The start of an asset's file, for a class that needs the rest only later, if ever: a picture's size is in its first
/// bytes, its pixels are wanted only when it is first drawn.
struct FileStart {
    /// With its extension.
    std::string name;
    /// As many bytes as were asked for; the whole file when it is in a bundle, which holds it in memory already.
    std::string head;
    /// Reads the whole file, or gives nothing if it can no longer be read; empty when `head` is the whole file.
    std::function<std::optional<std::string>()> readWhole;
};

using StartDecoder = std::shared_ptr<Asset> (*)(FileStart);

/// As Assets::Load for a file format of its own, cached alike, but a built-in file is read only `headBytes` far.
std::shared_ptr<Asset> LoadFileStart(std::string_view path, std::string_view extension, size_t headBytes,
                                     StartDecoder decode, AssetScope scope = {});

}  // namespace engine

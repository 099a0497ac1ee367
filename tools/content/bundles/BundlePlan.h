#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data/Xml.h"

namespace content {

/// What the files of content/bundles/ ask for; docs/content.md describes the form.
struct BundlePlan {
    /// The name of a file in its bundle, to the compiled asset that it is a copy of.
    using Files = std::map<std::string, std::filesystem::path>;
    /// A bundle's name, to its packed bytes.
    using Packed = std::map<std::string, std::string>;

    /// Throws engine::ContentError.
    static BundlePlan Read(const std::vector<engine::XmlElement>& sources, const std::filesystem::path& assetFolder);
    /// In upper-case hexadecimal.
    static std::string Md5(std::string_view bytes);

    /// The JSON that tells a client each bundle's MD5 and size, and which bundles hold the maps of a stage or mode.
    std::string Manifest(const Packed& packed) const;

    uint32_t assetVersion = 1;
    std::map<std::string, Files> bundles;
    /// For the bundle of a stage or mode: each map's index, to the bundle that holds that map.
    std::map<std::string, std::map<std::string, std::string>> maps;
};

}  // namespace content

/*
 * Turns parsed bundle descriptions into a plan of which compiled assets go into which bundle, and
 * later writes the JSON manifest from that plan and the packed bytes. Read makes two passes over
 * the sources: the first creates the bundles and matches their files, the second resolves map
 * references. Compiled assets must be on disk before Read runs, because patterns are matched
 * against the asset folder.
 */
#include "content/bundles/BundlePlan.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fnmatch.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "engine/core/base/Strings.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::XmlElement;

/// Under this key the manifest lists all the map bundles of an entry.
constexpr std::string_view kAllMapsKey = "map";

void AddMatches(const XmlElement& rule, const fs::path& assetFolder, BundlePlan::Files& files) {
    const std::string& pattern = rule.Required("match");
    // The walk starts at the deepest folder before the first wildcard: "ui/icons/a*.png" is cut to
    // "ui/icons/a", whose parent is "ui/icons".
    const fs::path folder = assetFolder / fs::path(pattern.substr(0, pattern.find_first_of("*?["))).parent_path();
    bool matched = false;
    std::error_code missingFolder;
    // A folder that does not exist gives an empty walk, so it ends in the refusal below rather
    // than in a filesystem exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
        const std::string name = entry.path().lexically_relative(assetFolder).generic_string();
        // With no flags, fnmatch lets "*" match "/" too, so a pattern also reaches into
        // subfolders.
        if (!entry.is_regular_file() || fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        files[std::string(rule.Optional("as", name))] = entry.path();
        matched = true;
    }
    if (!matched) rule.Refuse(fmt::format("no compiled asset matches \"{}\"", pattern));
}

void AddBundle(const XmlElement& bundle, const fs::path& assetFolder, BundlePlan& plan) {
    const std::string& name = bundle.Required("name");
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        bundle.Refuse("a bundle's name has only small letters, digits and \"_\"");
    }
    if (!plan.bundles.try_emplace(name).second) bundle.Refuse(fmt::format("there is a bundle {} already", name));
    for (const XmlElement& child : bundle.children) {
        if (child.name == "Files") {
            AddMatches(child, assetFolder, plan.bundles[name]);
        } else if (child.name != "Map") {
            child.Refuse("a bundle holds <Files> and <Map>");
        }
    }
}

void AddMaps(const XmlElement& bundle, BundlePlan& plan) {
    for (const XmlElement& map : bundle.children) {
        if (map.name != "Map") continue;
        const std::string& holder = map.Required("bundle");
        if (!plan.bundles.contains(holder)) map.Refuse(fmt::format("there is no bundle {}", holder));
        plan.maps[bundle.Required("name")][map.Required("index")] = holder;
    }
}

}  // namespace

BundlePlan BundlePlan::Read(const std::vector<XmlElement>& sources, const fs::path& assetFolder) {
    BundlePlan plan;
    for (const XmlElement& source : sources) {
        if (source.Find("assetVersion")) {
            // Text that does not parse becomes 0 and is refused like a written 0. If several
            // sources give a version, the last one stands.
            plan.assetVersion = engine::TryParse<uint32_t>(source.Required("assetVersion")).value_or(0);
            if (plan.assetVersion == 0) source.Refuse("the asset version is a whole number from 1");
        }
        for (const XmlElement& bundle : source.children) AddBundle(bundle, assetFolder, plan);
    }
    // A <Map> may name a bundle from a later element or source, so maps wait until the first pass
    // has made them all.
    for (const XmlElement& source : sources) {
        for (const XmlElement& bundle : source.children) AddMaps(bundle, plan);
    }
    return plan;
}

std::string BundlePlan::Md5(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return fmt::format("{:02X}", fmt::join(digest, ""));
}

std::string BundlePlan::Manifest(const Packed& packed) const {
    using nlohmann::json;
    json versions = json::object();
    json sizes = json::object();
    for (const auto& [name, bytes] : packed) {
        versions[name] = Md5(bytes);
        sizes[name] = std::to_string(bytes.size());
    }
    json dependence = json::object();
    for (const auto& [entry, holders] : maps) {
        std::set<std::string> all;
        // For a repeated holder, insert returns the entry that is already there, so indices 1, 2
        // and 3 held by a, b and a give "map" the value "a,b".
        for (const auto& [index, holder] : holders) dependence[entry][index] = *all.insert(holder).first;
        dependence[entry][std::string(kAllMapsKey)] = fmt::format("{}", fmt::join(all, ","));
    }
    return json{{"assetVersion", std::to_string(assetVersion)},
                {"abVersions", versions},
                {"abSizes", sizes},
                {"StageDependence", dependence}}
        .dump();
}

}  // namespace content

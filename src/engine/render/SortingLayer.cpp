/*
 * Finds a layer's rank from its position in the "SortingLayers" asset. The constructor tolerates
 * an unlisted name, while `Parse` refuses it.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"

namespace engine {

struct SortingLayers final : Asset {
    std::vector<std::string> names;
};

namespace {

std::optional<int> FindRank(std::string_view name) {
    const std::string defaultName = SortingLayer().Name();
    // Answered without the asset, so the default works even when no list can be loaded.
    if (name.empty() || name == defaultName) return 0;
    const auto layers = Assets::Load<SortingLayers>("SortingLayers");
    if (!layers) return std::nullopt;
    const auto found = std::ranges::find(layers->names, name);
    if (found == layers->names.end()) return std::nullopt;
    // Counted from "Default": in Back, Default, Front the ranks are -1, 0 and 1.
    return static_cast<int>(found - std::ranges::find(layers->names, defaultName));
}

std::string UnlistedText(std::string_view name) {
    return fmt::format("SortingLayers does not list \"{}\"", name);
}

}  // namespace

SortingLayer::SortingLayer(std::string_view name) {
    const std::optional<int> rank = FindRank(name);
    if (!rank) Log::Warning(UnlistedText(name));
    if (!name.empty()) mName_ = name;
    mRank_ = rank.value_or(0);
}

SortingLayer SortingLayer::Parse(std::string_view name) {
    // Checked first, because the constructor would only warn and fall back to rank 0.
    if (!FindRank(name)) throw FormatError(UnlistedText(name));
    return SortingLayer(name);
}

}  // namespace engine

REGISTER_CLASS(engine::SortingLayers, engine::Asset, names);

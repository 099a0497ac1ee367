#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// One bit for each layer.
using LayerBits = uint32_t;
inline constexpr LayerBits kAllLayers = ~LayerBits{0};

/// No layer for a number outside 0 to 31.
constexpr LayerBits MaskOfLayer(int layer) {
    return layer >= 0 && layer < Node::kLayerCount ? LayerBits{1} << layer : 0;
}

/// The names of the layers, and which of them report contacts with which.
class LayerTable final : public Asset {
public:
    static constexpr std::string_view kPath = "Physics/Layers";

    struct Layer {
        int number = 0;
        std::string name;
        /// Names apart by blanks. Touching is mutual, so a pair is written on one side only.
        std::string touches;
    };

    /// The table at kPath. Without one, no layer has a name and each touches all.
    static const LayerTable& Current();

    LayerTable() { mTouched_.fill(kAllLayers); }
    void OnLoaded() override;

    /// -1 for an unknown name.
    int NumberOf(std::string_view name) const;
    /// Unknown names add nothing.
    LayerBits MaskOf(std::initializer_list<std::string_view> names) const;
    LayerBits TouchedBy(int layer) const { return MaskOfLayer(layer) ? mTouched_[layer] : 0; }
    bool Touch(int layer, int other) const { return TouchedBy(layer) & MaskOfLayer(other); }

    std::vector<Layer> layers;

private:
    std::array<LayerBits, Node::kLayerCount> mTouched_;
};

}  // namespace engine

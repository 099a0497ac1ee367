/*
 * Loads the table of layers once for the running system and turns its names into bit masks.
 * OnLoaded first checks the declarations, then fills the masks that Touch and TouchedBy read; a
 * bad table throws instead of loading.
 */
#include "engine/physics/LayerTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/System.h"

namespace engine {
namespace {

struct LoadedLayerTable final : System {
    LoadedLayerTable() : table(Assets::Load<LayerTable>(LayerTable::kPath)) {
        if (!table) table = std::make_shared<LayerTable>();
    }

    std::shared_ptr<const LayerTable> table;
};

}  // namespace

const LayerTable& LayerTable::Current() {
    return *Use<LoadedLayerTable>().table;
}

void LayerTable::OnLoaded() {
    LayerBits declared = 0;
    for (const Layer& layer : layers) {
        const LayerBits bit = MaskOfLayer(layer.number);
        // The bit is 0 for a number out of range and already declared for a repeated one. NumberOf
        // finds the first layer of a name, so if 3 and 5 share one, the second gets 3 back and is
        // refused.
        if (!(bit & ~declared) || NumberOf(layer.name) != layer.number) {
            throw std::invalid_argument("the layer \"" + layer.name + "\" needs a name and a number (0-31) of its own");
        }
        declared |= bit;
    }

    // Replaces the constructor's default, in which all touch all. The numbers are known to be
    // valid indices from here on.
    mTouched_.fill(0);
    for (const Layer& layer : layers) {
        for (const std::string& name : SplitWords(layer.touches)) {
            const int other = NumberOf(name);
            if (other < 0) throw std::invalid_argument("there is no layer \"" + name + '"');
            mTouched_[layer.number] |= MaskOfLayer(other);
            mTouched_[other] |= MaskOfLayer(layer.number);
        }
    }
}

int LayerTable::NumberOf(std::string_view name) const {
    const auto found = std::ranges::find(layers, name, &Layer::name);
    return found == layers.end() ? -1 : found->number;
}

LayerBits LayerTable::MaskOf(std::initializer_list<std::string_view> names) const {
    LayerBits mask = 0;
    // An unknown name gives -1, whose mask is 0.
    for (const std::string_view name : names) mask |= MaskOfLayer(NumberOf(name));
    return mask;
}

}  // namespace engine

REGISTER_RECORD(engine::LayerTable::Layer, number, name, touches);
REGISTER_CLASS(engine::LayerTable, engine::Asset, layers);

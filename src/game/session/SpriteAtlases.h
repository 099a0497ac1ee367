#pragma once

#include "game/Facets.h"

namespace engine {
class SpriteSheet;
}

/// A facet of GameManager: the sprite atlases that stay loaded for the whole run.
class SpriteAtlases {
public:
    /// The icons of the homeland's cannons; null until it is loaded.
    std::shared_ptr<SpriteSheet> mBatteryIconSA_;
};

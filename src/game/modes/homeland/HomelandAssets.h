#pragma once

#include "game/Facets.h"

namespace engine {
class SpriteSheet;
}

/// A facet of GameManager: what the homeland's windows need loaded.
class HomelandAssets {
public:
    /// Opens the homeland's bundle in place of the last one, and takes its two atlases.
    void SetHomelandBundleContainer();
    /// Loads the cannons' icons, which stay for the whole run.
    static Routine SetHomelandCannonSpriteAtlas();

    std::shared_ptr<SpriteSheet> mBossIconSA_;
    std::shared_ptr<SpriteSheet> mCannonThumbSA_;
};

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

namespace engine {
class Bundle;
class SpriteSheet;
}  // namespace engine

/// A facet of GameManager: the sprite atlases that are asked for by their tag, those announced once loaded, and the
/// release of the game-data bundles when the session starts again.
class SpriteAtlasLoading : public ManagerFacet {
public:
    using AtlasAction = std::function<void(std::shared_ptr<engine::SpriteSheet>)>;

    /// By name, the first of each name; kept for the whole run.
    static inline PerRun<OrderedMap<std::string, std::shared_ptr<engine::SpriteSheet>>> mSADic_;

    static void RegisterSpriteAtlasManagerCallBack();
    /// The bullets' atlas is built in; the others are announced ones, or else loaded by their tag. An atlas that
    /// cannot be found is never answered, and its sprites stay without it.
    static void SpriteAtlasManager_atlasRequested(const std::string& tag, AtlasAction answer);
    static void SpriteAtlasManager_atlasRegistered(const std::shared_ptr<engine::SpriteSheet>& atlas);
    /// From the bundle at once; nothing without a bundle or such an atlas.
    static void LoadSpriteAtlas(const std::shared_ptr<engine::Bundle>& bundle, const std::string& path,
                                AtlasAction result);
    /// The same in a later frame.
    Routine LoadSpriteAtlasAsync(std::shared_ptr<engine::Bundle> bundle, std::string path, AtlasAction result);
    /// Lets the two game-data bundles go.
    static void ResetAssetBundle();

private:
    static Routine LoadByTag(std::string tag, AtlasAction answer);
};

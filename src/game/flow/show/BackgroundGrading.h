#pragma once

#include <memory>

#include "game/Facets.h"

namespace engine {
class Material;
}

/// A facet of GameManager: the materials of the battle's background, and a change of their colours.
class BackgroundGrading : public ManagerFacet {
public:
    void RegisterSceneBackgroundMaterial(std::shared_ptr<Material> material);
    /// Fades all of them to one of a few moods, chosen at random.
    void ChangeSceneBackgroundMaterialShaderValue();

    /// With how many renderers use each.
    OrderedMap<std::shared_ptr<Material>, int> mSceneBackgroundUseMaterialSaver_;
};

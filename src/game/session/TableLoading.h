#pragma once

#include "data/table/DataSets.h"
#include "game/Facets.h"

namespace engine {
class Bundle;
class Material;
}  // namespace engine
class BulletGroupList;

/// A facet of GameManager: the two configuration data sets, and loading them at start-up.
class TableLoading : public ManagerFacet, public DataSets {
public:
    /// The first step: takes each set whose bundle is downloaded and sound, and passes over the others in silence.
    Routine LoadNewVersionEditorData();
    /// The second step: takes the built-in copy of each set that is still missing, parses both, and loads the wave list
    /// and the AI tables. If a set is missing or broken it throws an error that names it, which stops start-up.
    Routine LoadEditorData();
    /// Its last step. Until then, enemies have no behaviour.
    static void LoadAIData();
    /// The built-in sets, at once.
    void LoadEditorDataInTestScene();

    /// The materials of the play page's stage models.
    Routine BeforeStartGame_LoadProtoTypeObject();
    /// Prototypes are loaded on first use, so this only lets a frame pass.
    static Routine BeforeStartBattle_LoadProtoTypeObject();
    /// Places the boss warning's animation in the scene, after a while.
    static Routine LoadAsyncSpineData();

    std::shared_ptr<Material> MStageOutlineMat_;
    std::shared_ptr<Material> MStageMat_;
    std::shared_ptr<Bundle> mEditorDataTamriAB;
    std::shared_ptr<Bundle> mEditorDataOrvelAB;
    std::shared_ptr<BulletGroupList> mAllWavesData;
};

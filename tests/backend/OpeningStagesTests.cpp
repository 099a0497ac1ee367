#include <doctest/doctest.h>

#include "backend/handlers/OpeningStages.h"
#include "data/stages/FeatureStages.h"

// The server keeps its own copy of the stages at which the game opens its features, as a back end does: each must be
// the game's, or the server refuses what the game offers, or grants what it hides.
TEST_CASE("the server opens each feature at the stage at which the game opens it") {
    using backend::OpeningStages;
    CHECK(OpeningStages::kDismantle == FeatureStages::UL_EquipDismate);
    CHECK(OpeningStages::kPlaneUpgrade == FeatureStages::UL_PlaneUpgrade);
    CHECK(OpeningStages::kRecast == FeatureStages::UL_EquipRecast);
    CHECK(OpeningStages::kDuels == FeatureStages::UL_Pvp);
    CHECK(OpeningStages::kEvolution == FeatureStages::UL_Evolution);
    CHECK(OpeningStages::kCrystalCores == FeatureStages::UL_Homeland);
    CHECK(OpeningStages::kHardStages == FeatureStages::UL_StageHard);
}

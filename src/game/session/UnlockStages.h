#pragma once

#include "data/rules/FeatureStages.h"
#include "game/Facets.h"

/// A facet of GameManager: the stage that the player must have reached for each feature to open, and what opens one
/// early.
class UnlockStages : public FeatureStages {
public:
    /// Owning one of the premium planes opens plane upgrades early.
    bool UnlockPlaneUpgradeAhead() const;
};

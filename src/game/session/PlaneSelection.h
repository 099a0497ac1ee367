#pragma once

#include "game/Facets.h"

/// A facet of GameManager: which plane the player flies.
class PlaneSelection {
public:
    /// The row of the plane that is flown now.
    int GetCurSelectedPlaneIndex() const;

    /// The row of the plane that is chosen in the hangar.
    int mCurSelectedPlaneIndex_ = 0;
};

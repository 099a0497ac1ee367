#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the plane rolls once and leaves by the top of the screen.
class VictoryFlight {
public:
    /// Marks the battle as won, and ends when the plane is gone.
    static Routine WaitPlayerGoOut();
};

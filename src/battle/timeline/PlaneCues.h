#pragma once

#include "framework/Prelude.h"

/// What the events of the timeline beside it can do to the player's plane.
class PlaneCues final : public Component {
public:
    /// The timeline flies the plane from here on, and will leave it at its home.
    void TakeOver();
    /// The player steers again, and the guns fire.
    void HandOver();
    /// Puts the timeline's own node where the plane is.
    void MoveToPlane();
};

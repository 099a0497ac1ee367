#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what it means for the battle when the plane is shot down.
class PlayerDeath : public ManagerFacet {
public:
    /// For a plane that has died with no reborn left.
    void ShowPlayerDeadEffect();
    /// Offers whatever way back the mode has, or else ends the battle as lost.
    Routine WaitForRevive();
    /// For a plane that has come back.
    void Revived();

private:
    static Routine ChangeEndlessPlane();
    static Routine ChangeBallPlane();
};

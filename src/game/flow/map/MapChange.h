#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the jump from one scenery to the next in the middle of a battle.
class MapChange : public ManagerFacet {
public:
    enum class MapChangeKind { eEndlessMap, eScrollMapLink };

    void NextEndlessMap(float delay);
    /// The linked stage must be the current one already.
    void LinkToNextScrollMap(float delayTime);
    /// What those two start: it takes the plane out of the player's hands, and plays the timeline that hides the swap.
    Routine ChangeMap(MapChangeKind kind, float delay);
    /// The swap itself, which that timeline asks for.
    void ShowNextMap();

private:
    Routine LoadNextMap();
};

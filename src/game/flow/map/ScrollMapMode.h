#pragma once

#include "game/Facets.h"

/// A facet of GameManager: a stage with no waves, whose enemies lie along one piece of map or a chain of them.
class ScrollMapMode : public ManagerFacet {
public:
    /// The name under which the opening is started.
    static constexpr const char* kStartScrollMapGame = "StartScrollMapGame";

    Routine StartScrollMapGame();
    /// Puts the next piece of a chain at the end of the last one.
    void InitNextScrollMapClip();
    /// Puts the first piece of the stage that has just become the current one at the origin.
    void PlaceLinkedScrollMap();
    /// The victory flight and the settlement, after the delay.
    void EndTheScrollMapMode(float delayTime);

private:
    Routine EndScrollMap(float delay);
};

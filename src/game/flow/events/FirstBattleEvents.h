#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the story of a new player's first battle. The boss runs amok, and when the plane is all
/// but lost it turns into one that can win.
class FirstBattleEvents {
public:
    /// The game variable through which the boss and the story keep in step, and its values.
    static constexpr const char* kBossVariable = "TuitionBoss";
    static constexpr int kBossAngry = 1;
    static constexpr int kPlaneTransformed = 2;

    Routine BossAngry();
    static Routine PlayerPlaneTransfiguration();
    static Routine FirstPlayOverDialog();

    bool hasBossRunAway = false;
    /// Set by the plane, as it starts the transfiguration.
    bool hasTransfigurated = false;
};

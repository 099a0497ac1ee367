#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: turns the empty model into that of a new player, over which the archive and the server
/// then lay what they know. Start-up calls both halves once, in this order, when the tables are loaded; they throw
/// as the tables do.
class GameStartSetup {
public:
    /// Stages, planes, pilots and the starter weapon.
    void InitWhenGameStart();
    /// Talents, currencies, rewards and the records of the other features.
    void InitWhenGameStartPartial();

private:
    static void InitStaticGameData();
    static void InitBulletEmitterCreatePathArray();
};

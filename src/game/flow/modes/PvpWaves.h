#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the course of a duel. After each wave the player picks one of two falling skills, and the
/// last five waves come round until somebody is down.
class PvpWaves {
public:
    /// To be started under the name BattleRoutine::kNextPvpWave.
    Routine NextPvpWave();
    /// For every death of an enemy; only the one that empties the wave drops the pair.
    void DropPvpSkill();

    /// The place in a list of `waveCount` that the wave of that index plays.
    static int PvpWaveRow(int index, int waveCount);
};

#pragma once

#include <string_view>

// What a battle tells the platform's analytics. None of it changes the game.

/// That a long routine has reached one of its numbered steps.
void TrackStep(std::string_view routine, double step);
/// An event about one wave of one stage.
void TrackWave(std::string_view name, int stage, int wave);

#pragma once

#include <string_view>

// What a battle tells the platform's analytics. None of it changes the game.

void TrackBattleEvent(std::string_view name, std::string_view data = {});
/// That a long routine has reached one of its numbered steps.
void TrackStep(std::string_view routine, double step);
/// An event about one wave of one stage.
void TrackWave(std::string_view name, int stage, int wave);

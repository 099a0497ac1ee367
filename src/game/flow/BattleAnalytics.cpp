#include "game/flow/BattleAnalytics.h"

#include "framework/NotBuiltYet.h"

void TrackBattleEvent(std::string_view name, std::string_view data) {
    NotBuiltYet("KeloSdk::TrackEvent");
}

void TrackStep(std::string_view routine, double step) {
    TrackBattleEvent(routine, fmt::format("value,{}", step));
}

void TrackWave(std::string_view name, int stage, int wave) {
    TrackBattleEvent(name, Format("level,{0}-{1}", stage, wave));
}

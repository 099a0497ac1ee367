/*
 * Sends a battle's analytics events as short texts, such as "level,3-5" for wave 5 of stage 3,
 * formatted only while tracking is on.
 */
#include "game/flow/BattleAnalytics.h"

#include "framework/Prelude.h"
#include "game/state/outlets/Analytics.h"

void TrackStep(std::string_view routine, double step) {
    if (analytics::Tracking()) analytics::TrackEvent(routine, fmt::format("value,{}", step));
}

void TrackWave(std::string_view name, int stage, int wave) {
    if (analytics::Tracking()) analytics::TrackEvent(name, Format("level,{0}-{1}", stage, wave));
}

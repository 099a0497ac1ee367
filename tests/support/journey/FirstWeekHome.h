#pragma once

#include "support/journey/FirstWeek.h"

namespace first_week {

/// The day the home base opens: the hub entered from the play page and its lesson followed, a cannon placed on the
/// first deck's defence, and another player's base raided from the raid list.
void LayOutAndRaid(Journey& game, Diary& diary);

/// The next day at the home base: the raid on the base in the night looked at and avenged where its revenge is
/// open, the base's production started or collected, and the season's pass looked at.
void DefendAndProduce(Journey& game, Diary& diary);

}  // namespace first_week

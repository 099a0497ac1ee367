#pragma once

#include "support/journey/FirstWeek.h"

namespace first_week {

/// The day the home base opens: the hub entered from the play page and its lesson followed, a cannon placed on the
/// first deck's defence, and another player's base raided from the raid list.
void LayOutAndRaid(Journey& game, Diary& diary);

/// The next day at the home base: the base's production collected and started again, the season's pass claimed and
/// its paid track bought, the fort chest opened for gold and for gems, a booster that it gave put in a slot and a
/// platform bought for gems; in the evening the raid on the base looked at and avenged where its revenge is open.
void DefendAndProduce(Journey& game, Diary& diary);

}  // namespace first_week

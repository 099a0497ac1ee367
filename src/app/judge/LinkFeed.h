#pragma once

#include "game/record/BattleRecord.h"

/// The link of the judge's game, as the battle's record says the player's game met it: lost and found again at the
/// frames at which that game saw so, and what it did on hearing it. The judge's own link to its case's server stays up
/// throughout and carries the requests, which the game holds back while its link is down, as the player's game did.
namespace link_feed {

/// Takes a link event of the record in the frame about to be flown. The first one puts the game's link under the
/// record.
void Feed(const battle_record::Event& event);

/// The record has ended: whatever the game sends after it (a second report of the same battle) goes on its own link.
void End();

}  // namespace link_feed

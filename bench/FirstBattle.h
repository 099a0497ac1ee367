#pragma once

#include "protocol/judge/Judge.pb.h"

/// A new player's first battle, flown to its report by the scripted pilot on the game's own server: its case, as the
/// server keeps it for the judge, with the record of what the pilot did.
Judge::BattleCase FlownFirstBattle();

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/record/BattleRecord.h"
#include "protocol/judge/Judge.pb.h"

/// The battles against another side that the judge flies: raids and revenges on a home base, whose decks the case's
/// `other` holds as the store held them, and duels, against the computer or against a player whose states the record
/// took from the room.
namespace case_flight {

/// Enters the case's raid, revenge or duel as the home base's and the duels' windows do, and starts its battle once
/// the entry is let through; `entered` is told whether it was. False for an entry of another kind.
bool EnterRival(const Judge::BattleCase& battle, std::function<void(bool)> entered);

/// The reply that the flight's game is given for the record's reply at `index`: a duel's read of its rival's state
/// carries the state that the record says came with it. Nothing where the reply carries nothing of the record's.
std::optional<std::string> RecordedReply(const battle_record::Record& record, size_t index);

/// Whether the flight's report, where it is a duel's, tells a win: the duel's end is the winner's alone. Nothing for
/// the report of any other battle.
std::optional<bool> DuelWon(const Judge::WireMessage& report);

/// Whether each piece that the record took from outside is one that the server relayed, in the order relayed: a duel
/// reads its rival's latest state, so it may take one twice or pass over some, but never one that the server did not
/// relay, nor an older after a newer.
bool RelayedAsRecorded(const Judge::BattleCase& battle, const battle_record::Record& record);

}  // namespace case_flight

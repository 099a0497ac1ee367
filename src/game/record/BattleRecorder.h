#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/record/BattleRecord.h"

/// Keeps the record of the battle under way, from the frame in which its scene is made to the report that ends it, and
/// seeds the battle with what its entry's reply gave. The battle is then a function of three things alone, the seed,
/// the player's loadout and this record, which is how a judge with no window flies it again.
class BattleRecorder {
public:
    /// From an entry's reply. The next battle's scene starts the game's random numbers from it; with none given, the
    /// battle draws on from the device's own.
    static void GiveSeed(uint64_t seed);
    /// From a record flown again: the next battle's scene goes on from the game time at which the record's own began.
    static void GiveClock(double now);
    /// From a record flown again: a start from the middle of the furthest stage goes on with what the record's first
    /// frame kept of the player's build there.
    static void GiveHalfway(const battle_record::Record& record);
    /// The battle's scene is made: the record starts with the next frame.
    static void Begin();
    static bool IsRecording();
    /// The number of the frame that is being flown, or of the next one between two frames.
    static int64_t NextFrame();

    /// A choice that the battle asked of the player.
    static void NoteChoice(battle_record::Choice choice, int32_t value);
    /// What the battle took from outside it, as it came.
    static void NoteOutside(std::string bytes);
    static void NoteFocus(bool focused);

    /// What the device kept that shapes the battle, as its record gives it; the judge's flight takes it so.
    static void Keep(battle_record::Kept kept, int32_t value);

    /// The record as the report carries it. The first call ends the recording, and a report sent again carries the
    /// same; empty when no battle was recorded.
    static std::string Close();
    /// What has been recorded so far.
    static const battle_record::Record& Current();
    /// The seed that the battle under way was given.
    static std::optional<uint64_t> Seed();
    /// The seed given for the next battle, until its scene is made: what its entry draws before the battle begins
    /// (the formation of an expedition's cell) draws from it too.
    static std::optional<uint64_t> NextSeed();
};

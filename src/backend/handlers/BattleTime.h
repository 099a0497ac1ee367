#pragma once

#include <cstdint>
#include <string_view>

namespace backend {

/// The shortest times in which the battles that a device flies can be fought, by which the server holds a report
/// that comes sooner than its battle can have.
namespace battle_time {

/// No wave of a campaign stage or of an activity's stage is passed sooner after its battle's entry, as none of an
/// endless run is: its enemies come onto the screen over that time.
inline constexpr int64_t kSoonestWaveMillis = 3'000;

/// The waves that a battle entered that long ago can have passed.
int MostWavesPassed(int64_t millisSinceEntry);
/// The waves of a report of `battle` (its kind, for the log), as far as the time since its entry at `enteredMillis`
/// allows (none recorded: as reported); a cut is logged.
int WavesInTime(std::string_view battle, std::string_view uuid, int64_t enteredMillis, int64_t nowMillis, int reported);

/// A duel starts this long after its entry is paid: the match window's hand-over to the battle.
inline constexpr int64_t kDuelHandOverMillis = 3'000;
/// No wave of a duel is cleared sooner: its enemies come onto the screen over that time, and its pick-ups after them.
/// With every enemy killed the moment it came, the waves came 5.7 to 12 s apart; this leaves room for the pick-ups
/// that a player takes at once.
inline constexpr int64_t kSoonestDuelWaveMillis = 3'000;
/// The soonest that a duel against the computer is won: the hand-over, and the 30 s in which the computer's plane
/// takes the seven hits that bring it down at the soonest, one each 5 s from the first. Four waves ahead of it takes
/// longer, since it clears a wave each 9 s at the latest while a player's come 5.7 s apart at the soonest.
inline constexpr int64_t kSoonestRobotWinMillis = kDuelHandOverMillis + 30'000;

/// The furthest wave index that a duel can have come to that long after its entry (the first wave is 0).
int MostDuelWave(int64_t millisSinceEntry);

/// A raid's first wave comes no sooner after the raid is opened: its battle field, and the first deck coming in, 4 s
/// after the field stood when every enemy fell the moment it came, and the curtain and the loading before that.
inline constexpr int64_t kRaidOpeningMillis = 4'000;
/// No deck of a base falls sooner: its cannons' wave and its guardian's wave, and the next deck's coming in. With
/// every enemy killed the moment it came, the decks fell 8.5, 8.9 and 8.8 s apart.
inline constexpr int64_t kSoonestDeckMillis = 8'000;

/// The decks that a raid or a revenge opened that long ago can have beaten, of three.
int MostDecksBeaten(int64_t millisSinceOpen);

}  // namespace battle_time
}  // namespace backend

/*
 * Turns the time since a battle began into the most waves or decks it can have passed, dividing by
 * the shortest time that each takes and dropping the remainder.
 */
#include "backend/handlers/BattleTime.h"

#include <algorithm>

#include "engine/core/base/Log.h"

namespace backend::battle_time {

int MostWavesPassed(int64_t millisSinceEntry) {
    // Clamped before the cast, so that a negative or huge time still fits an int.
    return static_cast<int>(std::clamp<int64_t>(millisSinceEntry / kSoonestWaveMillis, 0, 1'000'000));
}

int WavesInTime(std::string_view battle, std::string_view uuid, int64_t enteredMillis, int64_t nowMillis,
                int reported) {
    if (enteredMillis <= 0) return reported;
    const int most = MostWavesPassed(nowMillis - enteredMillis);
    if (reported <= most) return reported;
    engine::Log::Warning("The back end cuts {} report of {} to {} waves of {}, {} ms after its entry", battle, uuid,
                         most, reported, nowMillis - enteredMillis);
    return most;
}

int MostDuelWave(int64_t millisSinceEntry) {
    // 10 s after entry, 7 s remain past the hand-over, which gives index 2.
    return static_cast<int>(std::max<int64_t>(0, millisSinceEntry - kDuelHandOverMillis) / kSoonestDuelWaveMillis);
}

int MostDecksBeaten(int64_t millisSinceOpen) {
    constexpr int kDecks = 3;
    // The second deck counts from 20 s: 16 s past the opening, at 8 s each.
    return static_cast<int>(
        std::clamp<int64_t>((millisSinceOpen - kRaidOpeningMillis) / kSoonestDeckMillis, 0, kDecks));
}

}  // namespace backend::battle_time

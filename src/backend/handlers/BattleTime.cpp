#include "backend/handlers/BattleTime.h"

#include <algorithm>

namespace backend::battle_time {

int MostWavesPassed(int64_t millisSinceEntry) {
    return static_cast<int>(std::clamp<int64_t>(millisSinceEntry / kSoonestWaveMillis, 0, 1'000'000));
}

int MostDuelWave(int64_t millisSinceEntry) {
    return static_cast<int>(std::max<int64_t>(0, millisSinceEntry - kDuelHandOverMillis) / kSoonestDuelWaveMillis);
}

int MostDecksBeaten(int64_t millisSinceOpen) {
    constexpr int kDecks = 3;
    return static_cast<int>(
        std::clamp<int64_t>((millisSinceOpen - kRaidOpeningMillis) / kSoonestDeckMillis, 0, kDecks));
}

}  // namespace backend::battle_time

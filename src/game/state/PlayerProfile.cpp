#include "game/state/PlayerProfile.h"

#include "engine/core/base/RandomSource.h"
#include "engine/core/runtime/Engine.h"
#include "game/session/Calendar.h"

namespace {

// A made-up name counts tenths of a microsecond since the year 1.
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksBefore1970 = 621'355'968'000'000'000;
/// Apart from the game's own stream, so that naming draws none of its numbers.
constexpr uint64_t kNameStream = 0x6a09e667f3bcc908;

}  // namespace

int32_t PlayerProfile::ClockNumber() {
    const int64_t ticks = kTicksBefore1970 + Calendar::GetTimeStamp(true) * kTicksPerMillisecond;
    return static_cast<int32_t>(ticks ^ ticks >> 32);
}

const std::string& PlayerProfile::PlayerName() {
    if (mNameStr_.empty()) {
        // Two devices can start in the same millisecond: the run's seed tells them apart, and keeps a run repeatable.
        const auto apart =
            static_cast<uint32_t>(RandomSource(Engine::Current().Options().seed ^ kNameStream).NextBits());
        // Read unsigned, so that the name is the word and a number, never a minus; a name stored before stays as it is.
        mNameStr_ = "Player" + std::to_string(static_cast<uint32_t>(ClockNumber()) ^ apart);
    }
    return mNameStr_;
}

void PlayerProfile::SetPlayerName(std::string name) {
    if (!name.empty()) mNameStr_ = std::move(name);
}

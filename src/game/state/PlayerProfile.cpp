#include "game/state/PlayerProfile.h"

#include "game/session/Calendar.h"

namespace {

// A made-up name counts tenths of a microsecond since the year 1.
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksBefore1970 = 621'355'968'000'000'000;

}  // namespace

const std::string& PlayerProfile::PlayerName() {
    if (mNameStr_.empty()) {
        const int64_t ticks = kTicksBefore1970 + Calendar::GetTimeStamp(true) * kTicksPerMillisecond;
        mNameStr_ = "Player" + ToText(static_cast<int32_t>(ticks ^ ticks >> 32));
    }
    return mNameStr_;
}

void PlayerProfile::SetPlayerName(std::string name) {
    if (!name.empty()) mNameStr_ = std::move(name);
}

#pragma once

#include "game/Facets.h"

class AvatarData;

/// A facet of GameRunningData: how the player appears to others.
class PlayerProfile {
public:
    /// Makes one up for a player who has none, and keeps it.
    const std::string& PlayerName();
    /// An empty name is ignored.
    void SetPlayerName(std::string name);
    /// A number from the game's clock, the date and time as a count of 100 ns folded into 32 bits, for names made up.
    static int32_t ClockNumber();

    OrderedMap<int, std::shared_ptr<AvatarData>> mAvatarDataDic_;
    int mAvatarIndex_ = 0;
    /// The pilots' portraits are up to date; the pilot window clears it when a pilot is bought.
    bool mIsRefreshAvatar_ = false;

    std::string mNameStr_;
    std::string mSignStr_;
    int mSexIndex_ = 2;
    /// As the server has verified it.
    int mAge_ = 0;
    /// Seconds.
    int64_t mTotalGameTime_ = 0;
    int mTotalKillCount_ = 0;
};

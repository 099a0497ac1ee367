#pragma once

#include <cstdint>
#include <memory>

class ActivityLevelStatus;

/// A facet of GameManager: what the player may do or collect only so often, and when that was last renewed.
class DailyAllowances {
public:
    // Milliseconds.
    uint64_t mLastResetDailyTimestamp = 0;
    uint64_t mLastResetWeekTimestamp = 0;
    /// The end of the day, as it was at the last reset.
    int64_t mLastLoginDayOverTime_ = 0;

    /// The entries that are left in each activity; it may be null.
    std::shared_ptr<ActivityLevelStatus> mActivityLevelStatus;
    bool mEveryDayFirstPlayStage_ = false;
    int mGemBuyEnergyLeftTimes_ = 1;
    /// The boxes opened today, where the law limits them.
    int mGoldBoxOpenTimes_ = 0;
    int mLegendBoxOpenTimes_ = 0;

    // Rewards for an advertisement.
    int mAdGetCoinTimesByLackCoin = 5;
    int mBronzeChestAdTimes = 3;
    int mGoldChestAdTimes = 10;
    int64_t mLastRiviveADTime_ = 0;
    int64_t mLastGoldBoxAdTimestamp = 0;
    int64_t mLastLegendBoxAdTimestamp = 0;
    int64_t mNextValidDailyAdRewardTimestamp = 0;

    // Rewards for coming by.
    int64_t mLastCollectTime_ = 0;
    /// The endless mode's two chests: the server's time stamps from which each counts down.
    int64_t mGoldChestTimeStamp = 0;
    int64_t mBronzeChestTimeStamp = 0;
    int64_t mLastOpenLuckyDrawTimeStamp_ = 0;
    int64_t mLastGetLoginGitTimestamp = 0;
    uint64_t mLastGetNoonTimingLoginTimestamp = 0;
    uint64_t mLastGetNightTimingLogintimestamp = 0;
};

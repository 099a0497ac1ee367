#pragma once

#include <cstdint>

#include "game/Facets.h"

class KAC;

/// A facet of GameManager: the two windows of each day in which the timed-login supply may be claimed, at noon and in
/// the evening, and the other small daily questions that windows ask of the session.
class TimedLogin {
public:
    enum class TimingloginType { eNoon = 0, eNight = 1 };

    /// Null without the server's offers.
    static KAC* NoonTimingLoginKAC();
    static KAC* NightTimingLoginKAC();
    uint64_t GetLastTimingLoginTimestamp(TimingloginType type) const;
    void SetLastTimingLoginTimestamp(TimingloginType type, uint64_t time);
    /// Today 12:00 to 14:00 and 19:00 to 21:00 on the device's clock, unless today's are laid out already.
    static void CheckAndResetTimingloginTimeInfo();

    bool IsHaveDailyAdReward() const;
    /// The most hours of idle gold that wait to be collected.
    int mTimeRewardHours() const;
    /// When the idle-time reward was last claimed, Unix seconds; the login record brings it back.
    int64_t mOfflineRewardSeconds_ = 0;
    bool IsDismateEquipmentVaild() const;
    /// The stage that opens the activity, from the activity table; -1 for an activity it lacks.
    static int GetActivityUnlockLevel(int activityId);
    /// The stage that opens the activities page.
    static int UL_ActivityLevel();

    static inline PerRun<int> mUL_ActivityLevel{3};
};

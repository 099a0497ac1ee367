#pragma once

#include <vector>

/// A facet of GameManager: the rewards for signing in each day.
class SignInCalendar {
public:
    /// The days of this week that are signed, with Monday in bit 0.
    int mSignBitNum = 0;
    /// The newcomer's first calendar is done.
    bool mSignNewComerOverTag = false;
    /// All days so far, and a bit for each of the rewards for them that is collected.
    int mSignedDays = 0;
    int mSignGetGrandRewardBitNum = 0;
    std::vector<int> mRandSignRewardIndex;
};

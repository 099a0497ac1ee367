#pragma once

#include <cstdint>

/// A facet of GameManager: the tips about activities that the play page has shown.
class ActivityTips {
public:
    // Milliseconds: when each was last shown.
    int64_t mAdvTodayTipsTime = 0;
    int64_t mNewUserDiceShowTime = 0;
    int64_t mNewUserTotalShowTime = 0;
    int64_t mAdvFlyingCheckersTime = 0;
    int64_t mAdvLuckyChestTime = 0;
    int64_t mAdvForgingActTime = 0;
    int64_t mAdvTotalPayTime = 0;
    int64_t mAdvCustomTime = 0;
    int64_t mAdvConsumerRebateTime = 0;
    /// The end of the day on which it was.
    int64_t mNewUser7DayTipsTime = 0;
    /// The season of the battle pass for which it was.
    int64_t mBattingMasterTime = 0;
    // The start of the activity for which it was.
    int64_t mAdvGroundMainTime = 0;
    int64_t mAdvExpeditionMainTime = 0;

    /// The stage that was last played from the page.
    int mLastPlayGameStages = 0;
    bool mNoviceTaskUnlock = false;
    bool mBattlePassUnlock_ = false;
    bool mChestBoxUnlock = false;
    /// The piggy bank with this pay id has been shown.
    bool mIsShowPiggBank_ = false;
    int mPiggBankVersion = 0;
};

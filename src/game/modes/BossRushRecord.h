#pragma once

/// A facet of GameManager: the player's best boss rush.
class BossRushRecord {
public:
    /// True if the result is the new best: a later wave, or the same one in fewer seconds.
    bool UpdateBossRushWaveAndTime(int wave, int seconds) {
        if (wave < mBossRushWave_ || (wave == mBossRushWave_ && seconds >= mBossRushTime_)) return false;
        mBossRushWave_ = wave;
        mBossRushTime_ = seconds;
        return true;
    }

    int mBossRushWave_ = 0;
    int mBossRushTime_ = 0;
};

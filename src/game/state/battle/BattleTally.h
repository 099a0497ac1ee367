#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: the counters of the battle being played, and the deals that were struck in it.
class BattleTally {
public:
    // The values of mMasterOption_ that do something. The supply window clears it to -1.
    static constexpr int kMasterAttack = 1;
    static constexpr int kMasterHp = 2;

    int GetDevilSelectedTimeInBattleScene() const { return mDevilSelectedTime_; }
    /// Counts as one deal for the server and the tasks, whatever the change.
    void ChangeDevilSelectedTimeInBattleScene(int change);
    void SetPlayerHpRecoverRisePercentInBattleScene(int percent) { mHpRecoverRisePercent_ = percent; }

    int mMasterOption_ = 0;
    int mDevilSelectedTime_ = 0;
    /// What stage skills add to recovery pick-ups.
    int mHpRecoverRisePercent_ = 0;
    int mRefreshSkillByVideoTimes_ = 0;
    int mPvpSkillCount_ = 0;
    int mPilotSkillEnergyInBattle_ = 0;

    /// Seconds.
    int64_t mGameTime_ = 0;
    /// The gold that the result counts.
    int mGoldInBattle_ = 0;
    /// The gems collected, which the battle's shop takes.
    int mExpInBattle_ = 0;
    int mFinalScore_ = 0;
    int mKillMonsterCountInBattle_ = 0;
    int mKillBossCountInBattle_ = 0;
    int mHunrtTimesInBattle_ = 0;
    bool mRevivedTag = false;
};

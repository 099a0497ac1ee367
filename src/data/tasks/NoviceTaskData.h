#pragma once

#include <string>

#include "data/rewards/Reward.h"

/// What a task of the first week counts. The list NoviceKind has the same order.
enum class NoviceSevenDayTaskType {
    NST_eLoginIn,
    NST_ePlayerLv,
    NST_eCompleteNormalMode,
    NST_ePlayActivityGame,
    NST_ePlayEndlessGame,
    NST_ePlayIllegalWarZone,
    NST_eTalentLevel,
    NST_eKillEnemy,
    NST_eKillBoss,
    NST_eUpgradeEquip,
    NST_eUpgradePlane,
    NST_eOpenEpicBox,
    NST_eOpenEndlessBox,
    NST_eMergeEquip,
    NST_eForgeEquip,
    NST_eSweepTimes,
    NST_eFreeGift,
    NST_eHalfPriceGift,
    NST_CostCoin,
};

/// One task of a new player's first week.
class SingleTaskData {
public:
    void Init(int row);

    int mIndex_ = 0;
    /// A text key.
    std::string mName_;
    NoviceSevenDayTaskType mTaskType_{};
    /// The goal; for the half-price gift, its price in gems.
    int mCompleteCount_ = 0;
    int mGetScoreCount_ = 0;
    /// Where its "Go" button leads; -1 for no button.
    int mSkipIndex_ = 0;
    std::vector<Reward> mRewardList_;
};

/// The tasks of one day of the first week, by the tab that shows them.
class NoviceTaskData {
public:
    using TaskList = std::vector<std::shared_ptr<SingleTaskData>>;

    void Init(int row);

    TaskList mDailyWelfare_, mExploreChalleng_, mPowerPromote_, mWelfareGift_;
};

/// A chest that opens at a number of the first week's points.
class TaskIntegralData {
public:
    void Init(int row);

    int mIntegralCount_ = 0;
    std::vector<Reward> mRewardList_;
};

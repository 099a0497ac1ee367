#pragma once

#include <vector>

#include "game/Facets.h"

class ActivityDayCheckStatus;

/// A facet of GameManager: what only the server's record of the player brings, and the tutorial marks that travel
/// with the teaching flags. The login's merge sets them; the features that read them take them from here.
class PersonFields {
public:
    /// In the first seven days after registering.
    bool mIsNewUser7Day = false;
    /// What the shop's video reward pays, and today's free diamonds and gold in the shop.
    int shopVideoRewardGems = 0;
    bool isDailyDiamondGot = false;
    bool isDailyGoldGot = false;
    /// Chests count towards an upgraded epic chest, which falls due at mEpicChestNumber.
    bool mEpicChest = false;
    int mEpicChestNumber = 0;
    int mCurrentBoxChestNumber = 0;
    int mCumulativeLoginDays = 0;
    /// Per homeland cannon box: its gold price, and the openings until its double reward.
    std::vector<int> mCannonBoxOpenGoldList_;
    std::vector<int> mCannonBoxOpenDoubleLeftTimesList_;
    std::shared_ptr<ActivityDayCheckStatus> mActivityDayCheckStatus_;
    /// Today's free chest for holding both month cards is still to be opened.
    bool mDoubleMonthCardFreeEpicBoxTag_ = false;
    /// Per monthly pack: 1 once bought.
    std::vector<int> mMonthlyGiftBuyTimes_;
    /// The PvP rank rewards that are claimed.
    std::vector<bool> mPvpRankRewardGetBits;
    /// Today's offer after a lost stage has popped up.
    bool mPopLevelFailedGiftTag_ = false;
    /// What the day began with, for the advertisement wheel and the gold advertisements.
    int mAdTurntableMaxTimes = 5;
    int mAdGetCoinMaxTimesByLackCoin = 5;

    // Tutorial marks.
    bool IsHaveShowSpecialKAC = false;
    bool mLimitOffFighterPackShowTag_ = false;
    int mlevelGiftPopIndex_ = 0;
    /// The rating prompt may still appear.
    bool mIsCanPopUpRate_ = true;
    bool mDelegateTutorTag_ = false;
    bool mIsHomelandTutor1 = false;
    bool mIsHomelandTutor2 = false;
    bool mIsHomelandTutor3 = false;
    bool mHasWatchVideoADTag_ = false;
};

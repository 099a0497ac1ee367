#pragma once

#include <cstdint>
#include <string>

/// A facet of GameManager: what the main menu has shown by itself, and how the player left it.
class MenuMarks {
public:
    bool mMainLeftMenuBtnOpenTag_ = false;
    bool mMainRightMenuBtnOpenTag_ = true;
    /// Page changes since the last advertisement, and the advertisements so far.
    int mClickMeneBarTimes = 0;
    int mShowAdTimes_ = 0;

    /// The text of the last notice that was taken.
    std::string mNoticeMsg_;
    bool mIsShownUpdateTips_ = false;
    int64_t mLastUpdateTipTimestamp = 0;

    bool mAutoPopToSignTag_ = false;
    bool mPopUpUpgradePlaneUITag_ = true;
    bool mForging100AutoPopTag_ = false;
    bool mIsShowAllFighterPackTips_ = false;
    bool mIsShowWishBattleFlyTag_ = false;
    int mTimeRewardTipsTimes_ = 0;
    int mSignedPlaneTipsTag_ = 0;

    // The request to rate the game.
    int mNewBestTimes_ = 0;
    int mRefuseRateTimes_ = 0;
    bool mPopedRatingUITagToday_ = false;
};

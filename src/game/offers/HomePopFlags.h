#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what the play page has put in front of the player by itself in this run. None of it is
/// saved: a new run may show each again, within the daily limits that the advert memory keeps.
class HomePopFlags {
public:
    bool isDiceActivityPoped = false;
    bool isTotalPayShow = false;
    bool isCustomGiftShow = false;
    /// Starting stage 3 after another stage asks for the custom gift's advert again.
    bool isShowCustomGift = false;
    bool isTrialFieldShow = false;
    bool isBallBattleShow = false;
    /// The same for stage 4 and the batting master's pass.
    bool isShowBallBattle = false;
    bool isExpeditionShow = false;
    bool isLuckyChestPoped = false;
    bool isForgingPoped = false;
    bool isDialySignPoped = false;
    bool mAutoPopLuckyEpicBoxTag = false;
    /// A deep link asked for the activity hub.
    bool mDeepLinkAutoPopExcitingActivitiesTag_ = false;
    /// The hint marks of two offer buttons are due.
    bool mCustomGiftBtnMarkTag_ = false;
    bool mDynamicOfferBtnMarkTag_ = false;
    /// The player has seen the marks of the first-payment gift and of the homeland's free pack.
    bool mIsShowFirstPaymanetGift_ = false;
    bool mIsShowHomeFreePackRedPoint_ = false;
};

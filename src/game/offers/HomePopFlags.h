#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what the play page has put in front of the player by itself in this run. None of it is
/// saved: a new run may show each again, within the daily limits that the advert memory keeps. The battle entry's
/// requests to advertise again are ActivityTips'.
class HomePopFlags {
public:
    bool isDiceActivityPoped = false;
    bool isTotalPayShow = false;
    bool isCustomGiftShow = false;
    bool isTrialFieldShow = false;
    bool isBallBattleShow = false;
    bool isExpeditionShow = false;
    bool isLuckyChestPoped = false;
    bool isForgingPoped = false;
    bool isDialySignPoped = false;
    bool mAutoPopLuckyEpicBoxTag = false;
    /// A deep link asked for the activity hub.
    bool mDeepLinkAutoPopExcitingActivitiesTag_ = false;
    /// The player has seen the mark of the homeland's free pack.
    bool mIsShowHomeFreePackRedPoint_ = false;
};

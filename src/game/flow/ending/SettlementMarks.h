#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what the settlement of a battle leaves for the menu and the lessons to act on.
class SettlementMarks {
public:
    /// Lost campaign battles since the last won one; the equipment lesson counts them.
    int mNormalStageFailedCountForEquipTutor_ = 0;
    /// The offer for a player who keeps failing the furthest stage is due.
    bool mReadyToPopLevelFaildGiftTag_ = false;
    // The menu opens these modes' windows on the way back.
    bool mIsNeedShowBallActivity_ = false;
    bool mIsNeedShowTrialFieldActivity_ = false;
    /// The board that the menu shows next, by activity row; -1 for none.
    int mWillShowLeaderBoardIndex_ = -1;
    /// The request to rate the game may be shown.
    bool IsPopUpRate = false;
};

#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the pack that is offered to a player who fails the furthest stage twice.
class FailureOffer {
public:
    /// For each battle on the furthest stage.
    void NoteResult(int stage, bool unlockedNext);

    bool mIsPayPlayer_ = false;
    int mLevelFailTimes_ = 0;
    /// The main menu is to show it.
    bool mReadyToPopStageFailedGift_ = false;
    bool mPopedStageFailGiftTodayTag_ = false;
    /// The present offer: its stage, its start in seconds, and whether it is the one for a player who has paid.
    int mCurStageFailedGiftIndex_ = 0;
    int64_t mCurStageFailedGiftStartTime_ = 0;
    bool mCurStageFailedGiftPayTag_ = false;

private:
    bool IsRunningFor(int stage) const;
    void Open(int stage);
};

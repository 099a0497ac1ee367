#pragma once

#include <cstdint>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: what the game does after a request whose answer never came. The server may have served
/// it or not, so neither what the game did on the failure nor what it kept can be trusted: once the link is back,
/// nothing else is on its way and no window is yet to grant what the server booked, the game takes the server's record
/// of what the player holds in place of its own.
class LostAnswers : public ManagerFacet {
public:
    /// One fetch of the record covers every answer lost before it was sent.
    void OnAnswerLost();
    /// An answer was lost and the record that settles it is not asked for yet.
    bool IsRecordDue() const { return mHoldingsDue_; }
    /// An answer was lost and the record that settles it has not come yet: what the game holds may still change.
    bool IsRecordOnItsWay() const { return mHoldingsDue_ || mFetching_; }
    /// A window of the game is to add goods that the server booked once it opens (`true`: a lesson may put that off
    /// for long), or has added them (`false`): no record is taken meanwhile, or it would hold them already and the
    /// window would add them again.
    void SetGoodsOnTheirWay(bool onTheirWay) { mGoodsOnTheirWay_ += onTheirWay ? 1 : -1; }
    bool AreGoodsOnTheirWay() const { return mGoodsOnTheirWay_ > 0; }

private:
    Routine TakeServerHoldings();
    void OnFetched(bool taken);

    bool mHoldingsDue_ = false;
    /// The record is asked for and its answer has not come.
    bool mFetching_ = false;
    /// The number of the last fetch's request.
    uint64_t mFetch_ = 0;
    int mGoodsOnTheirWay_ = 0;
    RoutineHandle mTakingHoldings_;
};

#pragma once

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

private:
    Routine TakeServerHoldings();

    bool mHoldingsDue_ = false;
    RoutineHandle mTakingHoldings_;
};

#pragma once

#include "data/hangar/HangarTypes.h"
#include "game/Facets.h"

/// A facet of GameManager: which plane the player flies, and with which pilot.
class PlaneSelection {
public:
    /// The row of the plane that is flown now, which the mode may have lent.
    int GetCurSelectedPlaneIndex() const;
    static constexpr int kTrialPlaneIndex = 11;

    /// The plane that a new player gets to try after a death.
    PlaneType TrialPlane() const;

    /// What is chosen in the hangar.
    int mCurSelectedPlaneIndex_ = 0;
    PilotType mCurSelectedPilot_ = PilotType::PilotIndex0;
    /// The plane that is chosen for the ball activity, and the one whose turn it is in endless mode; -1 for none.
    int mHB_CurSelectedPlaneIndex_ = -1;
    int EndlessRunningPlaneIndex = -1;

    /// Which of the premium planes is the one to try, from 1.
    int mShowTutorialPlaneControl_ = 5;
    /// The player was revived with it.
    bool mTrialPlaneRevivedTag_ = false;
    bool mFirstReviveInFirstStage_ = false;
    /// Its attack bonus is on.
    bool IsTutorialPlaneAttackUp = false;
    /// The main menu is to offer it for sale.
    bool IsWillShowBuyPlane = false;
};

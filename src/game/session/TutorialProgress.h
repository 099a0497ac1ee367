#pragma once

#include "game/Facets.h"

/// A facet of GameManager: which lessons the player has had, and the trial plane of the early stages.
class TutorialProgress {
public:
    /// The first battle has taught steering.
    bool mBattleTutorialMoveTag_ = false;
    /// The lesson of the defend stages.
    bool mStage3TeachTag_ = false;
    bool mPilotSkillTeachTag_ = false;
    bool mPilotSkillModeSelectedTag_ = false;
    bool mIsNoLimitPilotSkillTag_ = false;

    bool mFirstReviveInFirstStage_ = false;
    /// The plane was revived as the trial plane, whose attack bonus is then on.
    bool mTrialPlaneRevivedTag_ = false;
    bool IsTutorialPlaneAttackUp = false;
    /// The main menu is to offer that plane for sale.
    bool IsWillShowBuyPlane = false;
};

#pragma once

#include "game/Facets.h"

/// A facet of GameManager: what the player has been shown so far.
class TutorialFlags {
public:
    /// No tutorial is forced on a player whose archive comes from another version.
    bool mNotCallForceTudor_ = false;
    /// The first experience gem has been pointed out.
    bool mGetDropExpTeachTag_ = false;
    /// The first battle has taught steering.
    bool mBattleTutorialMoveTag_ = false;
    /// The lessons of the defend stages and of the pilot's skill, and the choice of where its button goes.
    bool mStage3TeachTag_ = false;
    bool mPilotSkillTeachTag_ = false;
    bool mPilotSkillModeSelectedTag_ = false;
    /// The player has had a first chest key.
    bool mGetTreasureKeyTag_ = false;
    /// The timed boxes have been explained.
    bool mTimeLimitBoxTipsTag_ = false;
    /// Pilots count whatever the stage, as they did when an older archive was written.
    bool mIsNoLimitPilotSkillTag_ = false;
    /// How many offers head the bag's list, so that a tutorial can point past them.
    int mStageFailedTutorEquipIndexInList_ = 0;

    // The lessons of the main menu.
    bool mIsDoStartGameTutor_ = false;
    /// The idle-reward lesson of a new player is showing, so nothing else may pop.
    bool mJustShowAFK_NewUser = false;
    bool mOpenTreasureBoxTag_ = false;
    /// The lesson that offers blue equipment for sale has been shown.
    bool mTeachOpenBuyBlueEqShow_ = false;
    bool mShopClickTipsTag_ = false;
    bool mEquipMenuOpenTag_ = false;
    bool mEquipItemTipsTag_ = false;
    bool mEquipPopUpTipsTag_ = false;
    bool mEquipComposeTeachTag_ = false;
    /// How many pieces of the forge's list have become anchors of the fuse lesson, at most three.
    int TeachNeedIndex = 0;
    bool mTalentMenuTipsTag_ = false;
    bool mTalentTimeCollectTeachTag_ = false;
    bool mUpgradePlaneTag_ = false;
    bool mIsTutorialPlaneDialogPoped = false;
    bool mActivityMenuOpenTag_ = false;
    bool mActivityOneModeOpenTag_ = false;
    bool mActivityTwoModeOpenTag_ = false;
    bool IsTutorMonthCard = false;
    int mEndlessTutorValue_ = 0;
};

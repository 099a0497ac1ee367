#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: what the main menu leaves for its next visit, and what others leave for it. The menu's
/// window starts afresh on every visit, so whatever must outlast a battle lives here.
class MainMenuFlags : public ManagerFacet {
public:
    /// The menu is ready to hear of new mail.
    bool IsCanCheckEmail = false;
    /// Where the shop and talent tabs are, for rewards that fly to them. World positions.
    Vec3 mFlyPos_Tab_shop{0.f};
    Vec3 mFlyPos_Tab_Talent{0.f};
    /// The request to rate the game is about to show.
    bool IsPopUpRate = false;
    /// The daily-activities window has closed since the flag was last cleared.
    bool IsBackFromActivity = false;
    /// The beginner's plane offer closed without a purchase.
    bool IsBackFromTurialPlaneGift = false;

    // Where the player is taken back to after a battle or a mode.

    /// A ranking to open again, or -1.
    int mWillShowLeaderBoardIndex_ = -1;
    bool mIsNeedShowBallActivity_ = false;
    bool mIsNeedShowTrialFieldActivity_ = false;

    // The blue-equipment supply, offered once when the player comes back from the equipment page.

    bool mReadyShowEquipSupplyTag = false;
    bool mTeachOpenBuyBlueEqShow_ = false;
    /// The shop was entered, so that its free advertisement may be counted.
    bool m_IsTrackDailyShopAdsFree = false;

    // The hand on the equipment tab after repeated failures of a normal stage.

    int mNormalStageFailedCountForEquipTutor_ = 0;
    /// The kind of piece that the equipment page then teaches to wear; 0 for none.
    int mStageFailedEquipTutorGoodType_ = 0;
    /// 1 while the hand waits on the tab, 2 once the player has followed it.
    int mNormalStageFailedEquipTutorStep_ = 0;

    // The gift after a failed chapter, shown once to a player.

    bool mReadyToPopLevelFaildGiftTag_ = false;
    /// The remote text of the package that the gift offers; empty for none.
    std::string mRemotePackage_chapter_fail_freepack;

    /// The last advertisement of the gold and the legend chest, in seconds; 0 for never.
    int64_t mLastGoldBoxAdTimestamp_ = 0;
    int64_t mLastLegendBoxAdTimestamp_ = 0;

    /// How far the top of the screen is below a notch, in units of the windows; 0 without one.
    float mNotchAdaptY_ = 0.f;

    /// The idle-reward tutorial. It is seen only once its first talent is bought.
    void RunTutorAFK();
    /// The first talent tutorial.
    void RunTutorTalent();
    /// Wearing the piece of the first chest.
    void RunTutorEquip();
    /// Runs the action at once when no tutorial runs, else when the running one has ended.
    void DoActionWhenTutorEnd(std::function<void()> action);
    /// Queues the gift of the reached stage, when there is one.
    void CheckPopNewStageGift();
    /// The mails of the month card and of the honour card.
    void SendDiscountsCardCheckEmail();
    void SendHonorCardCheckEmail();

private:
    static Routine WaitForTutorEnd(std::function<void()> action);
};

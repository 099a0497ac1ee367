#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: what the main menu leaves for its next visit, and what others leave for it. The menu's
/// window starts afresh on every visit, so whatever must outlast a battle lives here.
class MainMenuFlags : public ManagerFacet {
public:
    /// Frames between two polls of the mail.
    static constexpr int64_t CheckEmailInterval = 5400;

    /// The menu is ready to hear of new mail.
    bool IsCanCheckEmail = false;
    /// Where the shop and talent tabs are, for rewards that fly to them. World positions.
    Vec3 mFlyPos_Tab_shop{0.f};
    Vec3 mFlyPos_Tab_Talent{0.f};
    /// The daily-activities window has closed since the flag was last cleared.
    bool IsBackFromActivity = false;
    /// The beginner's plane offer closed without a purchase.
    bool IsBackFromTurialPlaneGift = false;

    // Where the player is taken back to after a battle or a mode.

    // The blue-equipment supply, offered once when the player comes back from the equipment page.

    bool mReadyShowEquipSupplyTag = false;

    // The gift after a failed chapter, shown once to a player.

    /// The remote text of the package that the gift offers; empty for none.
    std::string mRemotePackage_chapter_fail_freepack;

    /// Asks the game server for the mail and merges what is new, once more than CheckEmailInterval frames have gone
    /// by since the last merge and while the menu may hear of it.
    void CheckEmailList();

    /// How far the top of the screen is below a notch, in units of the windows; 0 without one.
    float mNotchAdaptY_ = 0.f;
};

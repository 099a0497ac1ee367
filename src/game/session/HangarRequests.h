#pragma once

#include <cstdint>
#include <string>

#include "game/Facets.h"

/// A facet of GameManager: what the talent page and its roulette share while a level is bought, and the chests'
/// flags that last for one run of the game.
class HangarRequests {
public:
    /// A talent level is asked for, or drawn; the roulette spins on while this is set.
    bool mTanlentOnReqTag = false;
    /// The second talent level has been bought: the novice sign-in may show itself.
    bool mNewUerShowComerSignTage = false;
    /// The talent that the level goes to, or -1 when the purchase failed. The roulette lands on it.
    int mTalentRandResult = 0;

    /// The local notice of the free golden and obsidian chest has been seen to in this run.
    bool mGoldBoxControl = false;
    bool mLegendBoxControl = false;
    /// A chest gave what was wished for: the next reveal says so.
    bool mReadyToShowWishOver_ = false;

    /// The selection of the hourly gem shop last shown, which each of its purchases names.
    int64_t mDiamondShopVersion_ = 0;
    /// The monthly packs were opened from the shop: a purchase there counts as the shop's.
    bool isShopToMonthPay = false;

    /// The menu has just turned to the shop: the next look at its free videos is counted.
    bool m_IsTrackDailyShopAdsFree = false;

    /// The lesson after a lost stage that leads to a bag tab: the kind of piece (0 when none runs) and its step.
    int mStageFailedEquipTutorGoodType_ = 0;
    int mNormalStageFailedEquipTutorStep_ = 0;

    /// The offers of gold that pop once a day when an upgrade cannot be paid, as their remote texts; empty when none
    /// is configured. Read afresh at each shortage.
    std::string mRemotePackage_up_equipment_shortage_coins;
    std::string mRemotePackage_up_talent_shortage_coins;
    std::string mRemotePackage_up_plane_shortage_coins;

    /// Whether a gold shortage may open the gold shop too. It always may.
    static bool CheckGoldSupply() { return true; }

    /// Clears the obsidian chest's notice, so that it is scheduled again.
    void ResetLegendBoxControl() { mLegendBoxControl = false; }
};

#pragma once

#include <vector>

#include "game/Facets.h"

class BaseItemData;
class ForgingDataNew;
class ForgingTwoActivityData;

/// A facet of GameManager: the piece that is being forged in a forging event, and how far it has come.
class ForgingProgress {
public:
    // The server's state of the first and of the second kind of event. Null changes nothing.
    void SetForgingData(const ForgingDataNew* record);
    void SetNewForgingData(const ForgingTwoActivityData* record);

    /// Finds the record of mCurrentForgingItem.
    void RefreshForgingItemPtr();
    /// For one kill.
    void RiseForgingEnergy(bool boss);

    int mForgingVersionIndex = 0;
    /// Negative while nothing is being forged.
    int mCurrentForgingGroupIndex = -1;
    /// One bit for each group that was forged.
    int mForgedIndex = 0;
    /// The piece's table times 65536, plus its row; below 1 for none.
    int mCurrentForgingItem = 0;
    std::shared_ptr<BaseItemData> mForgingItemPtr_;
    float mCurrentForgingProgress = 0.f;
    /// As the window last showed it.
    float mLastForgingProgress = 0.f;

    // The price of finishing at once.
    int mForgingOriginGemCount = 0;
    int mForgingDiscountPer = 0;
    int mCurrentForgingDiscount = 0;

    // The tasks of the second kind of event, and which of their gifts are claimed.
    int mForgingloginDay = 0, mForgingStaminaCost = 0, mForgingDiamondCost = 0;
    int mForgingLoginReward = 0, mForgingStaminaReward = 0, mForgingDiamondReward = 0;
    std::vector<int> mForgingProgressReward;
    std::vector<int> mForgingLoginGifts, mForgingEnergyGifts, mForgingGemGifts;
};

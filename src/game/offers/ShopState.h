#pragma once

#include <cstdint>

#include "game/Facets.h"

/// A facet of GameManager: what the server says of the shop's chests and daily gifts. Only its replies set it.
class ShopState {
public:
    /// The epic chest is offered, and comes at the chest count mEpicChestNumber; this cycle has opened
    /// mCurrentBoxChestNumber so far.
    bool mEpicChest = false;
    int mEpicChestNumber = 0;
    int mCurrentBoxChestNumber = 0;

    /// Today's free gold and free gems of the shop are taken.
    bool isDailyGoldGot = false;
    bool isDailyDiamondGot = false;

    /// The player is in the first seven days, whose dice board has its own messages. Set at login.
    bool mIsNewUser7Day = false;

    /// The hourly gem shop's selection that the player sees, which a purchase names.
    int64_t mDiamondShopVersion_ = 0;
};

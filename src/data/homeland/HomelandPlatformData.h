#pragma once

#include <memory>

#include "data/homeland/HomelandUnit.h"

class ItemData;

/// A kind of platform, on which the homeland's cannons stand.
struct HomelandPlatformData : HomelandUnlockable {
    void Init(int row);

    /// The energy that it has for its cannons.
    int mEnergyLimit_ = 0;
    int mEnergyLimitIncrease_ = 0;
    /// Init leaves it empty.
    std::shared_ptr<ItemData> mUpgradeUseItem_;
    std::string mPlanTemplatePath_;
};

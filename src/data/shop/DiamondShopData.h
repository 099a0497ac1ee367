#pragma once

#include <vector>

#include "data/rules/QualityType.h"
#include "data/table/DataType.h"

/// A kind of shelf in the hourly gem shop, and the goods that the server may put on it.
class DiamondShopData {
public:
    struct RewardItemData {
        RowRef mItemData_;
        /// The range of the count.
        int minValue_ = 0;
        int maxValue_ = 0;
        /// Gems for each one.
        int mPrice_ = 0;
        int mOpenLevel_ = 0;
    };

    void Init(int row);

    int mRateValue_ = 0;
    int mDoubleValue_ = 0;
    QualityType mQt_{};
    std::vector<RewardItemData> mRewardDataList_;
};

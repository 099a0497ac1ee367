#pragma once

#include "data/loading/IconRecord.h"

/// A pack of currency in the shop.
class SellInfo : public IconRecord {
public:
    std::string mDescription() const;

    int mIndex = 0;
    std::string mDescriptionKey_;
    /// What it gives.
    int mCount = 0;
};

/// Gold, for gems.
class GoldSellInfo : public SellInfo {
public:
    void Init(int row);

    int mCost = 0;
};

/// Gems, for money.
class DiamondSellInfo : public SellInfo {
public:
    void Init(int row);

    /// The store's pay id.
    int mFeeIndex = 0;
};

#pragma once

#include <vector>

/// The prices of a chest of cannons.
struct HomelandCannonBoxData {
    void Init(int row);
    /// The gold for the n-th chest, from 0; -1 past the last that gold buys.
    int GetCostCoinByNumber(int n) const;

    std::vector<int> mCostCoinList_;
    int mCostDiamondCount_ = 0;
};

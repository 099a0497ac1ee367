#pragma once

#include <cstdint>
#include <vector>

/// A facet of GameManager: what the player has paid so far.
class PaymentHistory {
public:
    /// The bonus of a payment comes by mail: the amount over PayFeedback, in whole units, times FeedBackRatio.
    static constexpr float PayFeedback = 0.99f;
    static constexpr int FeedBackRatio = 2;

    float mTotalPayments_ = 0.f;
    int64_t mLastPayTime_ = 0;
    /// The first purchase is still to come.
    bool mFirstRecharger_ = true;
    /// The amounts whose bonus waits in the mail.
    std::vector<float> mPayOrders;

    bool mBoughtDiamondTag_ = false;
    /// A bit for each diamond pack whose double is used up.
    int mBoughtDoubleDiamondBit_ = 0;
    int64_t mLastBuyDiamondTimestamp = 0;

    bool mBuyLevelFundTag_ = false;
    bool mBuyLevelFundTag2_ = false;
    bool mBuyLevelFundTag3_ = false;
    bool mBuyLevelFundTag4_ = false;
    bool mLevelFundDailyMarkTag_ = false;

    /// The gem shortage shop was opened from a single or a ten-fold lucky chest draw, so that a gem purchase made
    /// there is counted for that draw. Cleared when that shop closes.
    bool mShowLuckyOnceShopTag_ = false;
    bool mShowLuckyTenShopTag_ = false;
    /// A piggy bank came from the server, and the play page has not shown it yet.
    bool mIsTcpPiggCall = false;
};

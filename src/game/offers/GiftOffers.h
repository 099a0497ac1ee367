#pragma once

#include <cstdint>

#include "engine/core/base/OrderedMap.h"

enum class GiftType { eGt_one, eGt_two, eGt_three, eGt_four, eGt_five, eGt_six, eGt_none };

/// A facet of GameManager: the packs that are on offer for a while, and since when.
class GiftOffers {
public:
    // Starts are in seconds.
    int mCurlevelGiftIndex_ = 0;
    int64_t mCurlevelGiftStartTime_ = 0;
    int mCurLoginGiftIndex_ = 0;
    int64_t mCurLoginGiftStartTime_ = 0;
    GiftType mPlaneGiftType_ = GiftType::eGt_none;
    int64_t mPlaneSupplyTime_ = 0;

    /// When each dynamic offer started, by pay id.
    engine::OrderedMap<int, int64_t> mDynamicOfferPayIdLocalSaveDic_;
    bool mAutoPopDynamicOfferTag_ = false;
    bool mCanPopDailyGiftTag_ = false;
    bool mAutoPopDailyGiftTag_ = false;

    bool mIsBuyEpicGift_ = false;
    bool mIsBuyPerfectEpicGift_ = false;
    bool mIsBoughtSuperValue = false;
    int mSuperValueEquipQuality_ = 0;

    // The homeland's free pack.
    bool mIsBuyHomeFreePack_ = false;
    bool mIsBuyHomeFreePackToday_ = false;
    int64_t mHomeFreeOnlyOncePackTimeStamp_ = 0;
};

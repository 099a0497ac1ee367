#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/base/OrderedMap.h"

#include "data/items/ItemType.h"

struct NewComerSign;

/// A facet of GameManager: the player's counts in the timed events. An id tells which run of the event they belong to.
class EventCounters {
public:
    // The epic lottery, with the rewards for a total of draws that are claimed.
    int64_t mEpicLottoStartTime_ = 0;
    bool mLootEpicTicketFreeGetTag_ = true;
    bool mDrawOnceEpicLottoTag_ = false;
    int mGrandTotalTimes_ = 0;
    std::vector<int> mGrandTotalGettedIndexs_;

    // The rewards for a total paid in the store, in its currency and in US dollars, which decide the tiers.
    int64_t mTotalPayStartTime_ = 0;
    float mTotalPayValue_ = 0.f;
    float mTotalPayUsd_ = 0.f;
    bool mAutoPopTotalPayTag_ = false;

    /// Counts what was spent while the rebate event runs, for the kinds that it pays back, and saves.
    void UpdateRebateData(ItemType type, int count);

    // What was spent while the rebate event runs, and the idle gold that it pays back.
    int64_t mRebateId_ = 0;
    int mRebateGoldPerHour_ = 0;
    int mRebateComsumedGem_ = 0;
    int mRebateConsumedGold_ = 0;
    int mRebateConsumedEquipMt_ = 0;
    int mRebateConsumedPlaneMt_ = 0;
    std::vector<int> mTotalPayRewardGettedIndexs_;
    // The same for a new player's first seven days.
    float mNewTotalPayValue_ = 0.f;
    float mNewTotalPayUsd = 0.f;
    std::vector<int> mNewUserTotalPayRewards_;

    int64_t mGemWheelStartTime_ = 0;
    bool mIsFirstOpenGemWheel_ = true;
    /// The price of the wheel's next turn.
    int mConsumeGemCount_ = 0;

    // The lists below have one count for each entry of their shop.
    int64_t mSelfServiceShopId_ = 0;
    std::vector<int> mSelfServiceShopBoughtTimes_;
    int64_t mCustomGiftId_ = 0;
    std::vector<int> mCustomGiftLimitTimes_;
    int64_t mChristmasId_ = 0;
    std::vector<int> mChristmasExchangeTimes_;
    int64_t mSpringFestivalId_ = 0;
    std::vector<int> mSpringFestivalExchangeTimes_;
    int64_t mAnniversaryId_ = 0;
    std::vector<int> mAnniversaryExchangeTimes_;

    /// What the player has chosen for the custom gift. It is not stored.
    engine::OrderedMap<int, std::shared_ptr<NewComerSign>> mCustomGiftData_;
    auto& GetCustomGiftData() { return mCustomGiftData_; }
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/Facets.h"

class ArchiveData;
struct NewComerSign;

/// A facet of GameManager: the player's payments and rewarded videos by day over the last 30 days, which the
/// platform's user properties report; and the rewards chosen for the monthly custom gifts.
class SpendingRecords {
public:
    /// Counts a payment in US dollars on today's entry. An amount of 0 or less only reports again.
    void AddMonthPayTimeStamp(float payAmount);
    /// Counts watched rewarded videos; 0 only reports again.
    void AddMonthAdTimeStamp(int num);

    void SaveMonthPayTimeStampData(ArchiveData* data, bool directSave) const;
    void LoadMonthPayTimeStampData(const ArchiveData* data);

    /// By the time stamp in seconds of the first payment of a local day: that day's amount.
    /// Writes the monthly gifts' choices and purchases into the archive; at once only with `isDirectSave`.
    void SaveMonthlyGiftData(ArchiveData* data, bool isDirectSave) const;
    /// What does not read leaves what is held; what was read before a fault stays.
    void LoadMonthlyGiftData(const ArchiveData* data);
    /// When the activity hub closes.
    void ClearMonthlyGiftData();
    void ResetMonthlyGiftBuyTimes();

    OrderedMap<uint64_t, float> mMonthPayTimeStampDic_;
    /// The same for the videos watched.
    OrderedMap<uint64_t, int> mMonthAdTimeStampDic_;
    float mNewTotalPayAmount_ = 0.f;
    int mPayTimes_ = 0;

    /// For each of the three monthly gifts, the reward chosen for each of its two slots.
    OrderedMap<int, OrderedMap<int, std::shared_ptr<NewComerSign>>> mSelectMonthlyGiftItemDic_;
    /// The rewards that the selection window offers.
    std::vector<std::shared_ptr<NewComerSign>> mMonthlyCustomGiftList_;
    int mCurrentSelectMonthlyGiftIndex_ = 0;
    int mCurrentSelectMonthlyGiftItemIndex_ = 0;
};

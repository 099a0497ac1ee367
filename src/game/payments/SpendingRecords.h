#pragma once

#include <cstdint>

#include "game/Facets.h"

class ArchiveData;

/// A facet of GameManager: the player's payments and rewarded videos by day over the last 30 days, which the
/// platform's user properties report.
class SpendingRecords {
public:
    /// Counts a payment in US dollars on today's entry. An amount of 0 or less only reports again.
    void AddMonthPayTimeStamp(float payAmount);
    /// Counts watched rewarded videos; 0 only reports again.
    void AddMonthAdTimeStamp(int num);

    void SaveMonthPayTimeStampData(ArchiveData* data, bool directSave) const;
    void LoadMonthPayTimeStampData(const ArchiveData* data);

    /// By the time stamp in seconds of the first payment of a local day: that day's amount.
    OrderedMap<uint64_t, float> mMonthPayTimeStampDic_;
    /// The same for the videos watched.
    OrderedMap<uint64_t, int> mMonthAdTimeStampDic_;
    float mNewTotalPayAmount_ = 0.f;
    int mPayTimes_ = 0;
};

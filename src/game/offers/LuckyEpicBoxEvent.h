#pragma once

#include <cstdint>
#include <vector>

/// A facet of GameManager: the event that rewards opening epic chests, in cycles through its prizes.
class LuckyEpicBoxEvent {
public:
    /// Counts chests that are being opened, if the event is on.
    void CheckToAddOpenCount(int count);
    /// Whether a prize is ready to be collected.
    bool CanEpicBoxRewardGet() const;

    int64_t mLuckyEpicBoxID_ = 0;
    /// Over all cycles.
    int mLuckyEpicBoxOpenCount_ = 0;
    /// The cycles that are complete, and the rows of the prizes that are collected in the present one.
    int mLuckyEpicBoxGetAllTimes_ = 0;
    std::vector<int> mLuckyEpicBoxRewardGettedIndexs_;
};

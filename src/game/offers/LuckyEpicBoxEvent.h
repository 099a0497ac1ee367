#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ShopEpicAwardData;

/// A facet of GameManager: the event that rewards opening epic chests, in cycles through its prizes.
class LuckyEpicBoxEvent {
public:
    /// Counts chests that are being opened, if the event is on.
    void CheckToAddOpenCount(int count);
    /// Whether a prize is ready to be collected.
    bool CanEpicBoxRewardGet() const;
    /// Whether the event runs now.
    static bool IsRunning();

    /// Chests opened in the present cycle, whose length is the last prize's count.
    int CycleProgress(const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes) const;
    bool IsClaimed(int prize) const;
    /// The progress bar: each prize reached fills an equal share, and within a share it grows with the chests. After
    /// the first cycle an empty bar still shows a sliver.
    static float BarValue(const std::vector<int>& counts, int progress, int completedCycles);
    /// The bar for these prizes and the chests counted.
    float BarValue(const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes) const;
    /// Books a claimed prize; claiming the last one of a cycle starts the next. Saves.
    void BookClaim(int prize, int prizeCount);

    int64_t mLuckyEpicBoxID_ = 0;
    /// Over all cycles.
    int mLuckyEpicBoxOpenCount_ = 0;
    /// The cycles that are complete, and the rows of the prizes that are collected in the present one.
    int mLuckyEpicBoxGetAllTimes_ = 0;
    std::vector<int> mLuckyEpicBoxRewardGettedIndexs_;
};

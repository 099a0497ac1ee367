#pragma once

#include <cstdint>
#include <string>

#include "data/rewards/Reward.h"

enum class DelegateTaskType { eNone = -1, TypeC, TypeB, TypeA, TypeS, TypeSS };

/// A mission on which spare planes are sent for some hours. The more power they have, the better it ends.
class DelegateTaskData {
public:
    using ItemList = std::vector<std::shared_ptr<BaseItemData>>;

    /// The count of a shown reward is a range: its least times this, plus its most.
    static constexpr int kRangeFactor = 100000;

    void Init(int row, int tier, int hours);
    /// The same mission, without what the server has said of it.
    std::shared_ptr<DelegateTaskData> Clone() const;
    std::string mName_() const;

    int mIndex_ = 0;
    DelegateTaskType mType_{};
    int mHours_ = 0;
    std::string mNameKey_;
    /// The power that each outcome needs.
    int mSuccessVal_ = 0;
    int mBigSuccessVal_ = 0;
    int mSuperSuccessVal_ = 0;
    ItemList mSuccessRewards_, mBigSuccessRewards_, mSuperSuccessRewards_;
    /// Gold comes first.
    ItemList mShowRewards_;

    // From the server.
    int TaskId = 0;
    int TaskIndex = 0;
    std::vector<uint32_t> PlaneIds;
    int FighterPower = 0;
    int64_t EndTime = 0;

private:
    void AddRewards(const DataLinkList& link);
};

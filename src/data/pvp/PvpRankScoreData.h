#pragma once

#include "data/loading/IconRecord.h"
#include "data/rewards/Reward.h"

/// The leagues of the duel ladder. The list League has the same order.
enum class PvpRankPhasesType {
    e600,
    e900,
    e1200,
    e1500,
    e1800,
    e2100,
    e2400,
    e2700,
    e3000,
    e3300,
    e3600,
    e4000,
    eOther
};

/// One rung of the duel ladder.
class PvpRankScoreData : public IconRecord {
public:
    void Init(int row);
    std::string mName_() const;

    int mIndex_ = 0;
    std::string mNameKey_;
    int mNeedScore_ = 0;
    PvpRankPhasesType mRankPhasesType_{};
    std::vector<Reward> mAwardList_;
    bool mGotTag_ = false;
};

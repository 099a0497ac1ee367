#pragma once

#include <optional>

#include "data/rewards/Reward.h"

/// A step of a pass, with a reward for everyone and one for those who have bought the pass.
class PassStep {
public:
    std::optional<Reward> mNormalAward_;
    std::optional<Reward> mTokenAward_;

protected:
    /// Puts the link on the track that it names. True when that is the paid one.
    bool TakeAward(const DataLinkList& link);
};

/// A step of the season pass, which kills advance.
class PassAward : public PassStep {
public:
    /// `older` reads the pass of the seasons before the present format.
    void Init(int row, bool older = false);

    int mKillCount_ = 0;
    /// The kills of this step and of the season's earlier ones; set by whoever lists them.
    int AcKillCount = 0;
    /// The paid reward is a highlight.
    bool mIsShowTag_ = false;
};

/// A step of the duel pass, which wins advance.
class PvpBattlePass : public PassStep {
public:
    void Init(int row);

    int mNeedWins_ = 0;
    /// The wins of this step and of all earlier ones; set by whoever lists them.
    int mCurrentNeedAllWins_ = 0;
};

#pragma once

#include "framework/json/Json.h"

enum class TimeLimitBoxState { eLocked, eTiming, eReadyOpen };

/// A box in a slot as the game server keeps it.
struct KeptTimeLimitBox {
    int slot = 0;
    int kind = 0;
    TimeLimitBoxState state{};
    /// Seconds.
    int64_t openTime = 0;
    int costTime = 0;
    bool queued = false;
};

/// A box in one of the player's slots, which opens after a wait or at once for diamonds.
class TimeLimitBox {
public:
    /// A new, locked box of that kind.
    void Init(int row);
    std::string mName_() const;

    bool Visit(Json& obj) const;
    /// Applies the members that are there.
    void InitWithJsonObj(const Json& obj);

    int mIndex_ = 0;
    std::string mNameKey_;
    /// Seconds.
    int mCostTime_ = 0;
    int mCostDiamond_ = 0;
    /// A gold box holds the base, and for each rank the count, give or take the float.
    int mBaseGoldCount_ = 0;
    int mGoldCount_ = 0;
    int mGoldFloatCount_ = 0;
    int mDiamondMinCount_ = 0;
    int mDiamondMaxCount_ = 0;
    TimeLimitBoxState mState_{};
    /// When the wait began.
    int64_t mOpenTime_ = 0;
    bool mNewTag_ = false;
    /// Its wait begins when that of the box before it ends.
    bool mQueueTag_ = false;

private:
    void ReadContents(int row);
};

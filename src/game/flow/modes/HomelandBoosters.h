#pragma once

#include <vector>

#include "game/Facets.h"

class ItemData;

/// One of a homeland's booster slots.
struct HL_BoosterData {
    /// Milliseconds.
    int64_t mEndTime_ = 0;
    /// Null for an empty slot.
    std::shared_ptr<ItemData> mData;
    int platIndex_ = 0;
    int changeValut = 0;
};

/// A facet of GameManager: the timed boosters that work for a homeland against its raider.
class HomelandBoosters {
public:
    /// A raid, a raid in return, or a test of the player's own homeland.
    enum class HLBattleModeType { eAtk, eRevenge, eTest };
    using BoosterList = std::vector<std::shared_ptr<HL_BoosterData>>;

    /// Those of the homeland that is being attacked.
    const BoosterList& BoostersInBattle() const {
        return mHLBattleModeType_ == HLBattleModeType::eTest ? mHLBoosterDataList_ : mHLOtherBoosterList_;
    }

    HLBattleModeType mHLBattleModeType_{};
    /// The player's own, and those of the homeland that the player raids.
    BoosterList mHLBoosterDataList_;
    BoosterList mHLOtherBoosterList_;
};

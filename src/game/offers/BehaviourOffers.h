#pragma once

#include <cstdint>

/// A facet of GameManager: the packs that remote settings offer by the player's behaviour, and what is counted for
/// them.
class BehaviourOffers {
public:
    int mShopClickTimesEveryDay_ = 0;
    int mOpenEpicBoxTimesEveryDay_ = 0;
    /// Failures on the furthest stage.
    int mFailedInCurMaxLevelTimes_ = 0;
    int mRecastTimes_ = 0;

    bool mPopUpTalentRemotePackTag_ = false;
    bool mPopUpEquipRemotePackTag_ = false;
    bool mPopUpPlaneRemotePackTag_ = false;
    bool mPopFreepack7daysTag_ = false;
    bool mPayRemoteSpecialPackTag_ = false;
    int64_t mShowRemotePlaneGiftTime_ = 0;
};

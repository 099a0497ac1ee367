#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BaseItemData;

/// A facet of GameManager: the packs that remote settings offer by the player's behaviour, and what is counted for
/// them.
class BehaviourOffers {
public:
    /// A pack that remote settings describe: its pay id, its goods, and whether it can be bought only once (non-zero)
    /// or once a day (0).
    struct RemotePackage {
        int payId = 0;
        std::vector<std::shared_ptr<BaseItemData>> items;
        int onlyOnce = 0;
    };

    int mShopClickTimesEveryDay_ = 0;
    int mOpenEpicBoxTimesEveryDay_ = 0;
    /// Failures on the furthest stage.
    int mFailedInCurMaxLevelTimes_ = 0;
    /// Points towards a free remake card, which the server counts too.
    int mRecastTimes_ = 0;
    static constexpr int mRecastLimitTimes_ = 20;

    bool mPopUpTalentRemotePackTag_ = false;
    bool mPopUpEquipRemotePackTag_ = false;
    bool mPopUpPlaneRemotePackTag_ = false;
    bool mPopFreepack7daysTag_ = false;
    bool mPayRemoteSpecialPackTag_ = false;
    int64_t mShowRemotePlaneGiftTime_ = 0;
    /// Empty while remote settings offer no such pack.
    std::optional<RemotePackage> mRemotePackage_freepack_7days;
    std::optional<RemotePackage> mRemotePackage_home_freepack;
};

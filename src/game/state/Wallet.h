#pragma once

#include "data/items/ItemType.h"
#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameRunningData: gold, diamonds and stamina. Nothing here keeps them from going below 0: callers check.
///
/// A gain is stored at once, but may be shown with a delay: the counters on screen then leave it out until the coins
/// that fly to them arrive.
class Wallet {
public:
    static constexpr int kStartingGold = 700;

    /// These never stack in storage. Experience is among them, though only its display is kept here.
    static constexpr bool IsCurrency(ItemType type) {
        using enum ItemType;
        return type == eGold || type == eDiamond || type == ePower || type == eExp;
    }

    int GoldCount() const { return mGold; }
    int DiamondCount() const { return mDiamond; }
    /// The cap up to which stamina comes back by itself; the discount card raises it.
    int mMaxStamina_() const;

    /// Changes a currency and tells the tasks and the analytics. Of the three, only stamina is saved here.
    void ChangeGoldOrDiamondWithEventName(ItemType type, int change, bool delayShow, std::string_view eventName = {});
    /// The same, but tells nobody.
    void ChangeGoldOrDiamond(ItemType type, int change, bool delayShow);
    void ConsumeDiamond(std::string_view eventName, int count);

    // For the archive and the server, whose values replace ours.
    void SetGoldValue(int value) { mGold = value; }
    void SetDiamondValue(int value);
    void SetEnergyValue(int value) { mStamina_ = value; }
    void SetGoldDebug(int value) { mGold = value; }
    void SetDiamondDebug(int value) { mDiamond = value; }

    /// For each currency, what the counters do not show yet.
    const OrderedMap<ItemType, int>& ItemChangeDict() const { return mChangeDict_; }
    /// That amount has reached its counter.
    void ChangeGoldOrDiamondShow(ItemType type, int arrived);
    /// After that many real seconds the counters show everything, unless another delayed change comes first.
    void ResetGoldAndDiamondShow(float delay);

    /// Gold or gems that the server has booked and a window still holds, to grant them later: the balances that the
    /// server sends count them already, ours not yet. A release takes back no more than was held.
    void HoldBooked(ItemType type, int count);
    void ReleaseBooked(ItemType type, int count);
    int BookedAhead(ItemType type) const;

    int mGold = kStartingGold;
    int mDiamond = 0;
    int mStamina_ = 0;
    int maxStamina_ = 0;
    /// Seconds for each point, and the time stamp from which the next one is counted.
    int mStaminaRecoverTime_ = 0;
    int64_t mStaminaTimeStamp_ = 0;
    int mGetStaminaFreeTimes_ = 0;

private:
    friend class Storage;

    /// What Storage::ConsumeStorageItem does for a currency.
    void SpendGoldOrDiamond(ItemType type, int count);
    void SpendStamina(int count);

    void ChangeStoredValue(ItemType type, int change);
    void ChangePendingShow(ItemType type, int change, bool delayShow);
    Routine DelayResetGoldAndDiamondChangeDict(float delay);

    OrderedMap<ItemType, int> mChangeDict_{{ItemType::eDiamond, 0}, {ItemType::eGold, 0}};
    int mBookedGold_ = 0;
    int mBookedDiamond_ = 0;
    bool mIsWillResetGoldAndDiamondChangeDict_ = false;
};

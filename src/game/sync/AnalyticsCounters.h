#pragma once

#include <vector>

#include "data/items/ItemType.h"
#include "game/Facets.h"

class BaseItemData;
class ItemData;

/// A facet of GameManager: the counters and once-only marks that the analytics need across runs, and the kinds of
/// item that the player has owned. Whoever changes a counter reports its event and saves its section at once.
class AnalyticsCounters {
public:
    /// One bit for each stage after the first, which has marks of its own.
    static constexpr int kStageBits = 43;
    static constexpr int kFirstTimeBits = 160;
    static constexpr int kFunnelBits = 100;

    /// One zero of entries for each stage bit.
    void initDotData();
    bool GetLoudouTrackBitByIndex(int index) const;

    /// Adds a stack that the player gained, for the kinds that are counted, and saves.
    void DoSaveGoodsGetValue(const ItemData& data);
    int GetSaveGoodsValueByType(ItemType type) const;
    void doSaveGetDiamondValue(int diamondCount);

    void RecordNewItem(const BaseItemData& data);
    /// Also true for a kind of equipment that lies in the bag but was never recorded.
    bool IsOwnedItem(const BaseItemData& data);
    /// A kind of item: its table shifted left by 48 bits, joined with its row.
    static int64_t OwnedItemKey(const BaseItemData& data);

    std::vector<bool> mFirstPassSevenStage_ = std::vector<bool>(kStageBits);
    /// Battles started in each stage before its first pass.
    std::vector<int> mFirstPassStageEnterTimes_ = std::vector<int>(kStageBits);
    /// Read and written back, and changed by nothing else.
    std::vector<bool> mFirstTimeDotBit_ = std::vector<bool>(kFirstTimeBits);
    /// The funnel steps that have been reported.
    std::vector<bool> mLoudouTrackBit_ = std::vector<bool>(kFunnelBits);

    bool mEveryDayFisrtLoginGame_ = false;
    /// The day's energy, set to 20 each new day and counted down by the starts that pay stamina to the report at 0;
    /// kept in the archive, so that a start later in the day goes on from what was spent.
    int mEveryDayUseStamina_ = 0;
    bool mPassFirstMode_ = false;
    int mUpgradeEquipTimes_ = 0;
    int mFirstPassFirstStageEnterTimes_ = 0;
    /// The stage index of the last battle that ended, and the last wave reached there plus 1.
    int mLastLevel_ = 0;
    int mLastWave_ = 0;
    int mConsumeStaminaTimes_ = 0;
    int mConsumeStaminaValue_ = 0;
    int mGetCoinValue_ = 0;
    int mGetDiamondValue_ = 0;
    bool mDoFpsDot_ = false;
    bool mFirstPurchase_ = false;
    int mFreePlaneUpgradeTimes_ = 0;
    int mAdPlayTimes_ = 0;
    /// Counted to 10, then -1.
    int mLevelStartTimes_ = 0;
    bool mAmountSpent10_ = false;
    bool mPurChaseBeforeLvl2_ = false;
    bool mPurchaseIntention_ = false;
    bool mDailyRewardDot_ = false;
    bool mCloseDailyReward_ = false;
    bool mClickUpdateTalent_ = false;
    bool mCloseTalentUpdate_ = false;
    bool mClickTabMainMenu_ = false;
    bool mClickTabEquip_ = false;
    bool mClickTabActivity_ = false;
    bool mClickTabShaop_ = false;
    bool mClickStartBtn_ = false;
    bool mGewWheelPopBuyGem_ = false;
    bool mLuckyChesetPopBuyGem_ = false;
    bool mEpicTreasurePopBuyGem_ = false;
    bool mSignDayThreeTag_ = false;
    bool mSignDayFiveTag_ = false;
    bool mSignDaySevenTag_ = false;
    bool mGemWheelDotTag_ = false;
    int mPvpOpenNumber = 0;
    int mTrialfieldUseCoins = 0;
    int mTrialfieldGetCoins = 0;
    int mTrialfieldPlayCount = 0;
    int mTrialfieldPlayGems = 0;
    int mShopMonthPack = 0;
    int mActiveMonthPack = 0;
    int mBuyShopMonthPack = 0;
    int mBuyActiveMonthPack = 0;
    int mClickPower = 0;
    int mClickPowerPlayer = 0;

    /// What the player has gained of each counted kind, in the order first gained.
    OrderedMap<ItemType, int> mGoodsGetValue_;
    bool mIsOpenNoviceTask_ = false;
};

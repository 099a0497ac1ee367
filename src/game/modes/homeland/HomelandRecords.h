#pragma once

#include <cstdint>
#include <memory>

#include "framework/collections/Shared.h"

class ItemData;

/// Some of one of the homeland's goods: a platform, a cannon or a boss.
struct HL_DataBase {
    /// An item id is the table times a million, plus the row times a thousand, plus a cannon's level or else 1.
    static constexpr int kIdTableFactor = 1'000'000;
    static constexpr int kIdRowFactor = 1'000;
    static constexpr int ItemId(int table, int row, int last = 1) {
        return table * kIdTableFactor + row * kIdRowFactor + last;
    }

    virtual ~HL_DataBase() = default;

    void Init(int table, int row, int level, int count);
    /// The item id stays as it was.
    void Upgrade() { ++mLv_; }

    /// The table's number, and the row.
    int mDataType_ = 0;
    int mDataIndex_ = 0;
    int mLv_ = 0;
    int mCount_ = 0;
};

struct HL_CannonData : HL_DataBase {
    void InitData(int table, int row, int level, int count);
    /// Without the forge's marks.
    std::shared_ptr<HL_CannonData> Clone() const;

    int mItemId_ = 0;
    /// In the forge: 0 is free, 1 in one of its slots, and 2 cannot be chosen.
    int mForceState_ = 0;
    /// It can be forged at once.
    bool mMark_ = false;
    /// Its position in the forge's list.
    int mLocationIndex_ = -1;
};

/// A platform or a boss, which stands on one of the base's decks.
struct HL_DeckData : HL_DataBase {
    void InitData(int table, int row, int level, int equipPostion, int count);

    /// -1 while it is not placed.
    int mEquipPosition_ = 0;
    int mItemId_ = 0;
};

struct HL_PlatformData : HL_DeckData {
    auto Clone() const { return std::make_shared<HL_PlatformData>(*this); }
};

struct HL_BossData : HL_DeckData {
    auto Clone() const { return std::make_shared<HL_BossData>(*this); }
};

/// A cannon in one of a platform's slots.
struct HL_CannonConfigData {
    void Init(std::shared_ptr<HL_CannonData> cannon, int slot);

    std::shared_ptr<HL_CannonData> mHLCannonData_;
    int mEquipBatteryIndex_ = 0;
};

/// What stands on one deck of a base.
struct HL_PlatformConfigData {
    int mPosition_ = 0;
    std::shared_ptr<HL_PlatformData> mPlatformData_;
    SharedList<HL_CannonConfigData> mHL_CannnonConfigDataList_;
    /// May be null.
    std::shared_ptr<HL_BossData> mBossData_;
};

/// One of a homeland's booster slots.
struct HL_BoosterData {
    void InitData(std::shared_ptr<ItemData> item, int64_t endTime);

    /// Milliseconds.
    int64_t mEndTime_ = 0;
    /// Null for an empty slot.
    std::shared_ptr<ItemData> mData;
    int platIndex_ = 0;
    /// Its strength.
    int changeValut = 0;
};

/// The boosters that do the same thing, in several strengths. Both maps go by ItemType.
struct HL_BoosterType {
    /// Hours.
    engine::OrderedMap<int, int> mItemDataID;
    int platIndex_ = 0;
    /// The row of the table Booster.
    int BoosterType = 0;
    engine::OrderedMap<int, int> mChangeValutDic;
};

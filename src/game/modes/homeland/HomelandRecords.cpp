/*
 * Fills the homeland's records and derives their item ids from table, row and level.
 */
#include "game/modes/homeland/HomelandRecords.h"

void HL_DataBase::Init(int table, int row, int level, int count) {
    mDataType_ = table;
    mDataIndex_ = row;
    mLv_ = level;
    mCount_ = count;
}

void HL_CannonData::InitData(int table, int row, int level, int count) {
    Init(table, row, level, count);
    // The level is part of a cannon's id: table 12, row 3, level 2 gives 12003002. A platform or
    // boss ends in 1 at every level.
    mItemId_ = ItemId(table, row, level);
}

std::shared_ptr<HL_CannonData> HL_CannonData::Clone() const {
    const auto copy = std::make_shared<HL_CannonData>();
    copy->Init(mDataType_, mDataIndex_, mLv_, mCount_);
    // The id is copied, not derived again, because Upgrade raises the level and leaves the id
    // alone.
    copy->mItemId_ = mItemId_;
    return copy;
}

void HL_DeckData::InitData(int table, int row, int level, int equipPostion, int count) {
    Init(table, row, level, count);
    mEquipPosition_ = equipPostion;
    mItemId_ = ItemId(table, row);
}

void HL_CannonConfigData::Init(std::shared_ptr<HL_CannonData> cannon, int slot) {
    mHLCannonData_ = std::move(cannon);
    mEquipBatteryIndex_ = slot;
}

void HL_BoosterData::InitData(std::shared_ptr<ItemData> item, int64_t endTime) {
    mData = std::move(item);
    mEndTime_ = endTime;
}

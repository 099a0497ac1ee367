/*
 * Keeps running totals of what the player gained and a record of the kinds of item owned. Changes
 * to the totals are saved at once. The set of owned kinds lies in PlayerHistory, and nothing here
 * saves it.
 */
#include "game/sync/AnalyticsCounters.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/session/PlayerHistory.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

using enum ItemType;

/// The kinds whose gains are counted.
constexpr std::array kCountedGoods{eMaterialWeapon, eMaterialAmor,  eMaterialChip, eMaterialWingman, eGold,
                                   eDiamond,        eKeyGood,       eKeyEpic,      eMaterialPlane,   eMaterialSkillEq,
                                   eWeekCoin,       eWorldBossCoin, eMovieTicket};

}  // namespace

void AnalyticsCounters::initDotData() {
    // Sized after the marks, because both are indexed by the same stage bit.
    mFirstPassStageEnterTimes_.assign(mFirstPassSevenStage_.size(), 0);
}

bool AnalyticsCounters::GetLoudouTrackBitByIndex(int index) const {
    return index >= 0 && index < std::ssize(mLoudouTrackBit_) && mLoudouTrackBit_[index];
}

void AnalyticsCounters::DoSaveGoodsGetValue(const ItemData& data) {
    if (std::ranges::count(kCountedGoods, data.mItemType_) == 0) return;
    mGoodsGetValue_[data.mItemType_] += data.mCount_;
    SaveSection(ArchiveSection::eGoodsCounters);
}

int AnalyticsCounters::GetSaveGoodsValueByType(ItemType type) const {
    // TryGet leaves the map alone, so asking about a kind never gained adds no entry to it.
    const int* total = mGoodsGetValue_.TryGet(type);
    return total ? *total : 0;
}

void AnalyticsCounters::doSaveGetDiamondValue(int diamondCount) {
    mGetDiamondValue_ += diamondCount;
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

// Table 3 and row 7 give 3 * 2^48 + 7 = 844424930131975. Keys stay distinct as long as the row is
// not negative; a negative one would overwrite the table's bits.
int64_t AnalyticsCounters::OwnedItemKey(const BaseItemData& data) {
    return static_cast<int64_t>(data.mDataTypeIndex_) << 48 | static_cast<int64_t>(data.mDataIndex_);
}

void AnalyticsCounters::RecordNewItem(const BaseItemData& data) {
    Manager<PlayerHistory>().mOwnedItemSet.insert(OwnedItemKey(data));
}

bool AnalyticsCounters::IsOwnedItem(const BaseItemData& data) {
    auto& owned = Manager<PlayerHistory>().mOwnedItemSet;
    if (owned.contains(OwnedItemKey(data))) return true;
    const bool inBag = std::ranges::any_of(Running<EquipmentBag>().mAllEquipmentsList_, [&](const auto& piece) {
        return piece && piece->mDataTypeIndex_ == data.mDataTypeIndex_ && piece->mDataIndex_ == data.mDataIndex_;
    });
    // Remembered so that the next question needs no search, and so that the answer stays true
    // after the piece has left the bag.
    if (inBag) owned.insert(OwnedItemKey(data));
    return inBag;
}

/*
 * Saves and loads the counters of two spending events, both held in EventCounters, as two separate
 * sections of ArchiveData. One key function per event lists its names for writing and reading
 * alike, and a SectionLayout binds it to its archive member. The two sections share no keys, so
 * either can be saved or loaded without the other.
 */
#include "save/sections/offers/SpendingSections.h"

#include "game/Facets.h"
#include "game/offers/EventCounters.h"
#include "save/files/SectionLayout.h"

namespace {

void TotalPayKeys(Section& keys) {
    auto& counters = Manager<EventCounters>();
    keys.Key("AutoPopTotalPayTag", counters.mAutoPopTotalPayTag_);
    keys.Key("TotalPayStartTime", counters.mTotalPayStartTime_);
    keys.Key("TotalPayValue", counters.mTotalPayValue_);
    keys.Key("TotalPayRewardGettedIndexs", counters.mTotalPayRewardGettedIndexs_);
    keys.Key("NewTotalPayValue", counters.mNewTotalPayValue_);
    // The member is named differently from its key; the key is what existing archives hold.
    keys.Key("NewTotalPayRewardGettedIndexs", counters.mNewUserTotalPayRewards_);
}

void RebateKeys(Section& keys) {
    auto& counters = Manager<EventCounters>();
    keys.Key("RebateId", counters.mRebateId_);
    keys.Key("RebateGoldPerHour", counters.mRebateGoldPerHour_);
    // The odd spelling is the saved name. Correcting it here would make the counter of an existing
    // archive go unread.
    keys.Key("RebateComsumedGem", counters.mRebateComsumedGem_);
    keys.Key("RebateConsumedGold", counters.mRebateConsumedGold_);
    keys.Key("RebateConsumedEquipMt", counters.mRebateConsumedEquipMt_);
    keys.Key("RebateConsumedPlaneMt", counters.mRebateConsumedPlaneMt_);
}

constexpr SectionLayout kTotalPay{&ArchiveData::_mTotalPayData_, "LoadTotalPayData Error", TotalPayKeys};
constexpr SectionLayout kRebate{&ArchiveData::_mRebateData_, "LoadRebateData Error", RebateKeys};

}  // namespace

void SpendingSections::SaveTotalPayData(ArchiveData* data, bool isDirectSave) {
    kTotalPay.Save(data, isDirectSave);
}

void SpendingSections::LoadTotalPayData(const ArchiveData* data) {
    kTotalPay.Load(data);
}

void SpendingSections::SaveRebateData(ArchiveData* data, bool isDirectSave) {
    kRebate.Save(data, isDirectSave);
}

void SpendingSections::LoadRebateData(const ArchiveData* data) {
    kRebate.Load(data);
}

/*
 * Moves three groups of offer data between the running game and three text sections of
 * ArchiveData. Each group has one key function that serves both directions, so a field is named
 * once and cannot be written under one name and read under another. A constexpr SectionLayout ties
 * that function to its archive member and to a label, and the public functions only forward to
 * Save or Load. The state itself stays in the managers, which the key functions look up on each
 * run.
 */
#include "save/sections/offers/OfferSections.h"

#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/Purchases.h"
#include "game/sync/SpendingCounters.h"
#include "save/files/SectionLayout.h"

namespace {

// The quoted names are the saved format: renaming a member is harmless, but changing a string
// leaves the value of an existing archive unread.
void BehaviourKeys(Section& keys) {
    auto& offers = Manager<BehaviourOffers>();
    keys.Key("ShopClickTimesEveryDay", offers.mShopClickTimesEveryDay_);
    keys.Key("OpenEpicBoxTimesEveryDay", offers.mOpenEpicBoxTimesEveryDay_);
    // This counter is held by SpendingCounters, not BehaviourOffers, yet it is saved in this
    // section.
    keys.Key("ConsumeGemTimesEveryDay", Manager<SpendingCounters>().mConsumeGemTimesEveryDay_);
    keys.Key("FailedInCurMaxLevelTimes", offers.mFailedInCurMaxLevelTimes_);
    keys.Key("PopUpTalentRemotePackTag", offers.mPopUpTalentRemotePackTag_);
    keys.Key("PopUpEquipRemotePackTag", offers.mPopUpEquipRemotePackTag_);
    keys.Key("PopUpPlaneRemotePackTag", offers.mPopUpPlaneRemotePackTag_);
    keys.Key("PopFreepack7daysTag", offers.mPopFreepack7daysTag_);
    keys.Key("PayRemoteSpecialPackTag", offers.mPayRemoteSpecialPackTag_);
    keys.Key("ShowRemotePlaneGiftTime", offers.mShowRemotePlaneGiftTime_);
    keys.Key("RecastTimes", offers.mRecastTimes_);
}

void UserDistinctKeys(Section& keys) {
    auto& offer = Manager<UserDistinctOffer>();
    keys.Key("UD_TotalPayValue", offer.UD_TotalPayValue_);
    keys.Key("UD_TotalPayTimes", offer.UD_TotalPayTimes_);
    keys.Key("UD_NoCheckIndexBit", offer.UD_NoCheckIndexBit_);
    keys.Key("UD_RecordIndex1", offer.UD_RecordIndex1_);
    keys.Key("UD_RecordIndex2", offer.UD_RecordIndex2_);
    keys.Key("UD_CheckLogicTag", offer.UD_CheckLogicTag_);
    keys.Key("UD_RecordTimestamp", offer.UD_RecordTimestamp_);
    keys.Key("UD_BoughtIndexBit", offer.UD_BoughtIndexBit_);
    keys.Key("UD_CheckTimes", offer.UD_CheckTimes_);
    keys.Key("UD_OpenWishBoxTimes", offer.UD_OpenWishBoxTimes_);
    // The map becomes a list of objects, with its key stored as a field beside the two values. An
    // entry 5 with index 2 and count 3 becomes an object with key 5, index 2 and count 3.
    keys.Objects("UD_SelectedEquipDic", offer.UD_SelectedEquipDic_, [](Section& element, int& key, auto& selected) {
        element.Key("key", key);
        element.Key("index", selected.index);
        element.Key("count", selected.count);
    });
}

// Goes through a vector because EveryNumber works on a list. The vector is filled first so that
// writing has the ids to put out, and the set is rebuilt only when EveryNumber returns true. Being
// a set, it keeps one copy of an id that the list repeats: 7, 7, 9 leaves 7 and 9.
void PayIdsKey(Section& keys, std::string_view name, OrderedSet<int>& payIds) {
    std::vector<int> list(payIds.begin(), payIds.end());
    if (keys.EveryNumber(name, list)) payIds = {list.begin(), list.end()};
}

void PurchaseMarkKeys(Section& keys) {
    PayIdsKey(keys, "HadPayIdForChapterGift", Running<Purchases>().mHadPayIdForChapterGift_);
    PayIdsKey(keys, "HadBoughtPayIdSet", Running<Purchases>().mHadBoughtPayIdSet_);
    auto& starts = Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_;
    // Maps each pay id to its start time, held as 64 bits.
    keys.Objects("DynamicOfferPaySave", starts, [](Section& element, int& payId, int64_t& start) {
        element.Key("DfPayId", payId);
        element.Key("StartTime", start);
    });
}

// These constants hold only pointers and labels, so they touch no manager until a save or load
// runs.
constexpr SectionLayout kBehaviour{&ArchiveData::_mUserPropertyData_, "LoadUserPropertyData", BehaviourKeys};
constexpr SectionLayout kUserDistinct{&ArchiveData::_mUserDistinctData_, "LoadUserDistinctData Error",
                                      UserDistinctKeys};
constexpr SectionLayout kPurchaseMarks{&ArchiveData::_mChargeInfo_, "LoadChargePointInfo Error", PurchaseMarkKeys};

}  // namespace

void OfferSections::SaveUserPropertyData(ArchiveData* data, bool isDirectSave) {
    kBehaviour.Save(data, isDirectSave);
}

void OfferSections::LoadUserPropertyData(const ArchiveData* data) {
    kBehaviour.Load(data);
}

void OfferSections::SaveUserDistinctData(ArchiveData* data, bool isDirectSave) {
    kUserDistinct.Save(data, isDirectSave);
}

void OfferSections::LoadUserDistinctData(const ArchiveData* data) {
    kUserDistinct.Load(data);
}

void OfferSections::SaveChargePointInfo(ArchiveData* data, bool isDirectSave) {
    kPurchaseMarks.Save(data, isDirectSave);
}

void OfferSections::LoadChargePointInfo(const ArchiveData* data) {
    kPurchaseMarks.Load(data);
}

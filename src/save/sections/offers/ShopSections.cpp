/*
 * Moves the shop counters, the equipment on offer and the timed boxes between the game and four
 * sections of ArchiveData. Plain counters use one call for both directions. The lists of equipment
 * and boxes hold shared objects, so they are written with PutObjects and rebuilt element by
 * element with GetObjects. The box section can also be produced as text without an archive, and
 * its loader bypasses SectionLayout.
 */
#include "save/sections/offers/ShopSections.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/TimeLimitBox.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/rewards/TimedChests.h"
#include "save/files/SectionLayout.h"

namespace {

void SelfServiceShopKeys(Section& keys) {
    keys.Key("SelfServiceShopId", Manager<EventCounters>().mSelfServiceShopId_);
    keys.Key("SelfServiceShopBoughtTimes", Manager<EventCounters>().mSelfServiceShopBoughtTimes_);
}

void CustomGiftKeys(Section& keys) {
    keys.Key("CustomGiftId", Manager<EventCounters>().mCustomGiftId_);
    keys.Key("CustomGiftLimitTimes", Manager<EventCounters>().mCustomGiftLimitTimes_);
}

void PaymentEquipmentKeys(Section& keys) {
    constexpr std::string_view kList = "PaymentEqList";
    auto& offers = Running<EquipmentBag>().mPaymentEquipmentsList_;
    keys.PutObjects(kList, offers, [](Section& element, const auto& piece) { piece->Visit(element.Object()); });

    // Emptied only when the text brings an array, so a section without one leaves the present
    // offers alone.
    if (keys.GetsArray(kList)) offers.clear();
    // The time is taken once, so all elements are judged against the same moment.
    keys.GetObjects(kList, [&, now = Calendar::GetTimeStamp(false)](Section& element) {
        std::shared_ptr<BaseEquipmentData> piece;
        BaseItemData::CreateByJsonObject(element.Object(), piece);
        if (!piece) throw FormatError("an element is no piece of equipment");
        // The limit itself is already too late: with a payment time of 1000, a piece is kept at
        // 8199 (7199 seconds) and dropped at 8200 (7200 seconds).
        if (now - piece->mPaymentTime_ < ShopSections::EquipPaymentTime) offers.push_back(std::move(piece));
    });
}

void BoxSlotsKey(Section& keys, std::string_view name, TimedChests::BoxMap& boxes) {
    keys.PutObjects(name, boxes, [](Section& element, const auto& entry) {
        entry.second->Visit(element.Object());
        // The slot is the map's key and not part of the box, so it is added to the box's own
        // object.
        element.Put("BoxPos", entry.first);
    });

    // Needed before the loop: a box still in memory would hold its slot, and try_emplace would
    // then report the loaded one as a repeat.
    if (keys.GetsArray(name)) boxes.clear();
    keys.GetObjects(name, [&](Section& element) {
        int slot = 0;
        // A box without a slot has no place in the map and is passed over.
        if (!element.Get("BoxPos", slot)) return;
        const auto box = std::make_shared<TimeLimitBox>();
        box->InitWithJsonObj(element.Object());
        // Two elements with the same slot, such as 2 and 2, fail the read instead of one silently
        // replacing the other.
        if (!boxes.try_emplace(slot, box).second) Section::ThrowRepeatedKey(name);
    });
}

void TimedBoxKeys(Section& keys) {
    BoxSlotsKey(keys, "Content", Running<TimedChests>().mTimeLimitBoxDic_);
    keys.Objects("ContentEmailBox", Running<TimedChests>().mEmailTimeBoxList_, [](Section& element, auto& box) {
        element.Key("BoxIndex", box.row);
        element.Key("BoxGotTime", box.arrival);
    });
}

constexpr SectionLayout kSelfServiceShop{&ArchiveData::_mSelfServiceShopData_, "LoadSelfServiceShopData Error",
                                         SelfServiceShopKeys};
constexpr SectionLayout kCustomGift{&ArchiveData::_mCustomGiftData_, "LoadCustomGiftData Error", CustomGiftKeys};
constexpr SectionLayout kPaymentEquipment{&ArchiveData::_PaymentEquipmentData_, "LoadPaymentEquipmentData Error",
                                          PaymentEquipmentKeys};
// The label is left empty because LoadTimeLinitBoxData does not go through this layout's Load.
constexpr SectionLayout kTimedBoxes{&ArchiveData::_mTimeLimitBoxData_, {}, TimedBoxKeys};

}  // namespace

void ShopSections::SaveSelfServiceShopData(ArchiveData* data, bool isDirectSave) {
    kSelfServiceShop.Save(data, isDirectSave);
}

void ShopSections::LoadSelfServiceShopData(const ArchiveData* data) {
    kSelfServiceShop.Load(data);
}

void ShopSections::SaveCustomGiftData(ArchiveData* data, bool isDirectSave) {
    kCustomGift.Save(data, isDirectSave);
}

void ShopSections::SavePaymentEquipmentData(ArchiveData* data, bool isDirectSave) {
    kPaymentEquipment.Save(data, isDirectSave);
}

void ShopSections::LoadPaymentEquipmentData(const ArchiveData* data) {
    kPaymentEquipment.Load(data);
}

void ShopSections::SaveTimeLinitBoxData(ArchiveData* data, bool isDirectSave) {
    kTimedBoxes.Save(data, isDirectSave);
}

void ShopSections::LoadCustomGiftData(const ArchiveData* data) {
    // CustomGiftKeys does not fill mCustomGiftData_, so a load leaves it empty. With a null
    // archive or an empty section it is kept.
    if (data && !data->_mCustomGiftData_.empty()) Manager<EventCounters>().mCustomGiftData_.clear();
    kCustomGift.Load(data);
}

void ShopSections::LoadTimeLinitBoxData(const ArchiveData* data) {
    // Calls Section::Read directly so that a failure reaches the caller. A null archive does
    // nothing.
    if (data) Section::Read(data->_mTimeLimitBoxData_, TimedBoxKeys);
}

// Uses the same key function as the archive section, so the loader's format and this text stay in
// step.
std::string ShopSections::GenerateTimeLimitBoxsJsonStr() {
    return Section::Write(TimedBoxKeys);
}

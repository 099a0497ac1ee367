/*
 * Stores equipment pieces and item stacks as arrays named Content and rebuilds the bag and the
 * storage from them. Each key function first offers its data for writing, then clears and refills
 * the containers if there is an array to read. The two string generators run the same functions
 * without an archive, so their text has the same form as the stored section.
 */
#include "save/sections/hangar/BagSections.h"

#include <nlohmann/json.hpp>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsCounters.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/SectionLayout.h"

namespace {

// The factory reports its result through the pointer. Turning a null into a FormatError lets the
// callers use the record without a test of their own.
template <class Record>
std::shared_ptr<Record> Restore(Section& element) {
    std::shared_ptr<Record> record;
    BaseItemData::CreateByJsonObject(element.Object(), record);
    if (!record) throw FormatError("a record lacks its type, table, row or count");
    return record;
}

void WritePiece(Section& element, const std::shared_ptr<BaseEquipmentData>& piece) {
    piece->Visit(element.Object());
    const EquipGoodPos slot = Running<WornEquipment>().GetEquipedPosByData(piece);
    // Only a worn piece gets EquipedPos; a piece without the key is read back as lying in the bag.
    if (slot != EquipGoodPos::eNone) element.Put("EquipedPos", slot);
}

void ReadPiece(Section& element) {
    const auto piece = Restore<BaseEquipmentData>(element);
    Running<EquipmentBag>().mAllEquipmentsList_.push_back(piece);
    Manager<AnalyticsCounters>().RecordNewItem(*piece);
    // The slot holds the same object as the bag, not a copy, so a change to the piece shows in
    // both.
    if (EquipGoodPos slot{}; element.Get("EquipedPos", slot)) Running<WornEquipment>().mEquipedGoodDic_[slot] = piece;
}

void EquipmentKeys(Section& keys) {
    EquipmentList& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    // On a read the count is only logged; the length of Content decides how many pieces there are.
    keys.Key("Count", static_cast<int>(pieces.size()),
             [](int count) { Log::Info("Load Equipment Count :{0}", count); });
    keys.PutObjects("Content", pieces, WritePiece);
    // Must come before the clearing, so that a section without the array leaves the bag and the
    // worn slots as they are.
    if (!keys.GetsArray("Content")) return;

    auto& worn = Running<WornEquipment>();
    pieces.clear();
    // Emptied together with the bag, or slots would go on holding pieces that are no longer in it.
    worn.mEquipedGoodDic_.clear();
    worn.mEquipedEquipmentDirty_ = true;
    keys.GetObjects("Content", ReadPiece);
}

void ReadStack(Section& element) {
    auto& storage = Running<Storage>();
    const auto item = Restore<ItemData>(element);
    // Looking up a new index creates an empty entry, which the else branch fills through the
    // reference. Records with the same index are merged: 5 and then 3 of one item give one stack
    // of 8 and one entry in the list.
    if (auto& stack = storage.mAllItemsDic_[item->mDataIndex_]) {
        stack->mCount_ += item->mCount_;
    } else {
        stack = item;
        storage.mAllItemsList_.push_back(item);
    }
}

void ItemKeys(Section& keys) {
    auto& storage = Running<Storage>();
    keys.PutObjects("Content", storage.mAllItemsList_,
                    [](Section& element, const auto& item) { item->Visit(element.Object()); });
    if (!keys.GetsArray("Content")) return;

    storage.mAllItemsList_.clear();
    // The map must be cleared along with the list. A stack left in it would take in the new count
    // without returning to the list.
    storage.mAllItemsDic_.clear();
    keys.GetObjects("Content", ReadStack);
}

constexpr SectionLayout kEquipment{&ArchiveData::_mEquipmentData_, "LoadEquipmentData Error", EquipmentKeys};
constexpr SectionLayout kItems{&ArchiveData::_mItemData_, "LoadItemData Error", ItemKeys};

}  // namespace

void BagSections::SaveEquipmentData(ArchiveData* data, bool isDirectSave) {
    kEquipment.Save(data, isDirectSave);
}

void BagSections::LoadEquipmentData(ArchiveData* data) {
    if (!data || data->_mEquipmentData_.empty()) return;
    // Spelled out rather than left to kEquipment.Load, because an empty bag after the read is also
    // reported as an event.
    RunArchiveSteps(kEquipment.failureLabel, [data] {
        Section::Read(data->_mEquipmentData_, EquipmentKeys);
        if (Running<EquipmentBag>().mAllEquipmentsList_.empty()) analytics::TrackEvent("LoadEquipmentData", "Count,0");
    });
}

std::string BagSections::GenerateEquipmentsJsonStr() {
    return Section::Write(EquipmentKeys);
}

void BagSections::SaveItemData(ArchiveData* data, bool isDirectSave) {
    kItems.Save(data, isDirectSave);
}

void BagSections::LoadItemData(ArchiveData* data) {
    kItems.Load(data);
}

std::string BagSections::GenerateItemsJsonStr() {
    return Section::Write(ItemKeys);
}

Json BagSections::CreateEquipJson(const BaseEquipmentData& piece) {
    return {{"equipType", piece.mDataTypeIndex_},
            {"equipIndex", piece.mDataIndex_},
            {"equipLv", piece.mLv_},
            {"suitIndex", piece.mSuitIndex_}};
}

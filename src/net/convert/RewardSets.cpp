/*
 * Translates between lists of item records and the protocol messages that carry them: payment
 * payloads, offer packs, rewards, and loose goods and equipment fields. Towards a message, records
 * are told apart by their dynamic type, and AddItem turns gold and diamonds into plain totals
 * while other items become goods entries. Towards records, those totals become items of their own
 * and Append drops what could not be made. A payload built from records goes through the splitting
 * ConvertFrom, which merges duplicates, while ConvertToRewardItems sums only the two currencies.
 * No state is kept between calls.
 */
#include "net/convert/RewardSets.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "framework/Prelude.h"
#include "net/convert/ItemConverters.h"
#include "net/http/BackEndEnvelope.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

namespace {

// Row 0 is a real row, so absence needs a negative number; readers test for row >= 0.
constexpr int kNoRow = -1;

/// A plane's or pilot's row, which travels as text.
int RowOf(const std::string& text) {
    // Text that does not parse counts as no row, so callers need only the one test on the result.
    return TryParse<int>(text).value_or(kNoRow);
}

/// `set` is a payload or a reward set.
void AddItem(auto& set, const ItemData& item) {
    // Currencies add to the running total instead of replacing it: gold items of 100 and 50 leave
    // the set's gold at 150.
    if (item.mItemType_ == ItemType::eDiamond) {
        set.set_diamond(set.diamond() + item.mCount_);
    } else if (item.mItemType_ == ItemType::eGold) {
        set.set_gold(set.gold() + item.mCount_);
    } else {
        *set.add_goods() = ItemConverters::ConvertFrom(item);
    }
}

// Entries are of one kind when both the item id and the suit index match. The first match takes
// over the count, so 2 and then 3 of a kind become one entry of 5; nothing else of the later entry
// is kept.
void MergeInto(Repeated<EquipmentItem>& equipment, const EquipmentItem& kind) {
    for (EquipmentItem& earlier : equipment) {
        if (earlier.itemid() == kind.itemid() && earlier.suitindex() == kind.suitindex()) {
            return earlier.set_count(earlier.count() + kind.count());
        }
    }
    *equipment.Add() = kind;
}

// A null record stands for something that could not be made and is skipped, so callers can pass
// the result of a factory straight in.
void Append(ItemList& records, std::shared_ptr<BaseItemData> record) {
    if (record) records.push_back(std::move(record));
}

void AppendGoodsAndEquipment(ItemList& records, const Repeated<GoodsItem>& goods,
                             const Repeated<EquipmentItem>& equipment) {
    std::ranges::copy(ItemConverters::ConvertFrom(goods), std::back_inserter(records));
    std::ranges::copy(ItemConverters::ConvertFrom(equipment), std::back_inserter(records));
}

}  // namespace

PaymentItems RewardSets::NewPaymentItems() {
    PaymentItems payload;
    payload.set_apiversion(BackEndEnvelope::API_VERSION);
    payload.set_uuid(BackEndEnvelope::UUID());
    return payload;
}

PaymentItems RewardSets::ConstructNewPaymentItems(const ItemList& records) {
    PaymentItems payload = NewPaymentItems();
    // These may start without values because ConvertFrom assigns all four whatever the records
    // hold.
    int gold, diamond, planeRow, pilotRow;
    ConvertFrom(records, gold, diamond, *payload.mutable_goods(), *payload.mutable_equipments(), planeRow, pilotRow);
    payload.set_gold(gold);
    payload.set_diamond(diamond);
    // Without a plane among the records this sends the text "-1" and does not leave the field
    // unset. RowOf reads that back as a negative row, which means none. The pilot works the same
    // way.
    payload.set_getplaneindex(std::to_string(planeRow));
    payload.set_getpilotindex(std::to_string(pilotRow));
    return payload;
}

PaymentItems RewardSets::ConvertFromKAC(const KAC& pack) {
    PaymentItems payload = NewPaymentItems();
    // The totals must be set before the loop over the goods, because AddItem adds any gold or
    // diamonds it meets there on top of them; setting them afterwards would discard those amounts.
    payload.set_diamond(pack.diamond());
    payload.set_gold(pack.gold());
    *payload.mutable_equipments() = pack.equipments();
    // A pack counts planes and pilots from 1.
    if (pack.planeindexes() != 0) payload.set_getplaneindex(std::to_string(pack.planeindexes() - 1));
    // A 0 means that the pack has none and leaves the field unset, so a pilot number of 3 is sent
    // as row "2" and a number of 1 as row "0".
    if (pack.pilotindex() != 0) payload.set_getpilotindex(std::to_string(pack.pilotindex() - 1));
    for (const auto& item : ItemConverters::ConvertFrom(pack.goods())) AddItem(payload, *item);
    return payload;
}

void RewardSets::ConvertFrom(const ItemList& records, int& gold, int& diamond, Repeated<GoodsItem>& goods,
                             Repeated<EquipmentItem>& equipment, int& planeRow, int& pilotRow) {
    planeRow = pilotRow = kNoRow;
    // Equipment is merged directly into the caller's field, so leftovers there would be counted
    // in. The goods need no such step, as they are replaced whole at the end.
    equipment.Clear();
    OrderedMap<ItemType, std::shared_ptr<ItemData>> stacks;
    for (const auto& record : records) {
        if (!record) continue;
        // Counts are summed on newly made records, so the caller's shared ones stay unchanged.
        // Only table, row and count go into the new record, so whatever else the original held is
        // not carried over. If none can be made, the pointer is null, every cast below fails and
        // the record is left out.
        const auto fresh = BaseItemData::CreateCounted(record->mDataTypeIndex_, record->mDataIndex_, record->mCount_);
        if (const auto item = std::dynamic_pointer_cast<ItemData>(fresh)) {
            // Looking up a type for the first time creates a null entry, which leads to the else
            // branch. Later items of that type add to the stored stack: counts of 5 and 7 end as
            // one stack of 12.
            if (auto& stack = stacks[item->mItemType_]) {
                stack->mCount_ += item->mCount_;
            } else {
                stack = item;
            }
        } else if (const auto* piece = dynamic_cast<BaseEquipmentData*>(fresh.get())) {
            MergeInto(equipment, ItemConverters::ConvertFrom(*piece));
        } else if (dynamic_cast<PlaneItemData*>(fresh.get())) {
            // There is room for a single plane, so a later plane in the list replaces an earlier
            // one. Pilots follow the same rule.
            planeRow = fresh->mDataIndex_;
        } else if (dynamic_cast<PilotItemData*>(fresh.get())) {
            pilotRow = fresh->mDataIndex_;
        }
    }

    // A scratch message lets AddItem do the separation of gold and diamonds from goods, after
    // which the three parts are copied out.
    RewardItems items;
    for (const auto& [type, stack] : stacks) AddItem(items, *stack);
    gold = static_cast<int>(items.gold());
    diamond = static_cast<int>(items.diamond());
    goods = items.goods();
}

// Each record is converted as it stands, without the rebuilding and merging that payloads go
// through, so equal pieces of equipment stay separate entries. Null records and other types match
// none of the casts and are skipped.
RewardItems RewardSets::ConvertToRewardItems(const ItemList& records) {
    RewardItems rewards;
    for (const auto& record : records) {
        if (const auto* item = dynamic_cast<ItemData*>(record.get())) {
            AddItem(rewards, *item);
        } else if (const auto* piece = dynamic_cast<BaseEquipmentData*>(record.get())) {
            *rewards.add_equipments() = ItemConverters::ConvertFrom(*piece);
        } else if (const auto* crystals = dynamic_cast<CrystalData*>(record.get())) {
            *rewards.add_cns() = ItemConverters::ConvertFrom(*crystals);
        } else if (const auto* cannon = dynamic_cast<HomelandCannonData*>(record.get())) {
            *rewards.add_cannonarray() = ItemConverters::ConvertFrom(*cannon);
        }
    }
    return rewards;
}

ItemList RewardSets::ConvertFrom(const RewardItems& rewards) {
    ItemList records;
    if (rewards.diamond() != 0) Append(records, ItemData::CreateDiamondItem(static_cast<int>(rewards.diamond())));
    if (rewards.gold() != 0) Append(records, ItemData::CreateGoldItem(static_cast<int>(rewards.gold())));
    AppendGoodsAndEquipment(records, rewards.goods(), rewards.equipments());
    for (const auto& crystals : rewards.cns()) {
        Append(records, ItemConverters::ConvertFromCrystalItemToCrystalData(crystals));
    }
    for (const auto& cannon : rewards.cannonarray()) {
        Append(records, ItemConverters::ConvertFromCannonItemToCannonData(cannon));
    }
    // Row 0 is a valid plane and must pass this test, while unreadable text and "-1" must not.
    if (const int row = RowOf(rewards.getplaneindex()); row >= 0) {
        Append(records, BaseItemData::CreateBaseItem(tables::Plane::kNumber, row));
    }
    if (const int row = RowOf(rewards.getpilotindex()); row >= 0) {
        Append(records, BaseItemData::CreateBaseItem(tables::Pilot::kNumber, row));
    }
    return records;
}

ItemList RewardSets::ConvertFrom(int gold, int diamond, const Repeated<GoodsItem>& goods,
                                 const Repeated<EquipmentItem>& equipment) {
    ItemList records;
    // Negative amounts are skipped here along with zero.
    if (gold > 0) Append(records, ItemData::CreateGoldItem(gold));
    if (diamond > 0) Append(records, ItemData::CreateDiamondItem(diamond));
    AppendGoodsAndEquipment(records, goods, equipment);
    return records;
}

// Boss planes and platforms count here too, although ConvertFrom makes no records of them, so a
// true result does not promise a non-empty list.
bool RewardSets::IsHaveAttachment(const Email& mail) {
    const RewardItems& rewards = mail.rewards();
    return rewards.diamond() != 0 || rewards.gold() != 0 || !rewards.equipments().empty() || !rewards.goods().empty() ||
           RowOf(rewards.getplaneindex()) >= 0 || RowOf(rewards.getpilotindex()) >= 0 ||
           !rewards.bossplanearray().empty() || !rewards.platformarray().empty() || !rewards.cannonarray().empty() ||
           !rewards.cns().empty();
}

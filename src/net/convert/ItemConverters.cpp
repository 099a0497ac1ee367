/*
 * Converts between the server's item messages and the records made from the tables. Incoming ids
 * are split by ItemNumber into table, row and level, and Make creates the record; outgoing records
 * are packed back into an id, which Stack puts into a message. Goods and crystals use the goods
 * form of the number, equipment and cannons the equipment form, which also carries the level.
 * Incoming equipment is spread into single pieces, and lists of outgoing pieces are merged again.
 */
#include "net/convert/ItemConverters.h"

#include "data/equipment/CrystalData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "net/NetHost.h"
#include "net/convert/ItemNumber.h"
#include "net/log/Debugger.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/http/Draws.pb.h"
#include "tables/Cannon.h"
#include "tables/Crystal.h"

namespace {

// Sets only the row and the count. The level in `number` is not applied, so callers whose records
// have one must set it after the call.
template <class T>
std::shared_ptr<T> Make(ItemNumber number, uint32_t count = 1) {
    const auto record = BaseItemData::CreateBaseItem<T>(number.table, number.row);
    if (record) record->mCount_ = static_cast<int>(count);
    return record;
}

std::shared_ptr<BaseEquipmentData> MakePiece(uint32_t equipmentNumber, uint32_t suit) {
    const ItemNumber number = ItemNumber::FromEquipment(equipmentNumber);
    const auto piece = Make<BaseEquipmentData>(number);
    if (!piece) return nullptr;
    piece->mLv_ = number.LevelOrFirst();
    piece->mSuitIndex_ = static_cast<int>(suit);
    return piece;
}

void LogBadEquipment(const std::string& text) {
    Debugger::Log(Debugger::Level::Error, Debugger::Type::eNetCheck, text);
}

/// Adds the record's pieces if `allowance` covers them, and reports the record if not.
void AppendPieces(const EquipmentItem& equipment, uint32_t& allowance, SharedList<BaseEquipmentData>& pieces) {
    // `allowance` is shared by the records of one list, and a record is taken whole or not at all.
    // With 100,000 left, a record of 60,000 leaves 40,000; one of 50,000 is then refused and costs
    // nothing; one of 30,000 still fits and leaves 10,000.
    if (equipment.count() > allowance) {
        Log::Warning("****jx  ConvertFrom Equipemnt  error {0} ", equipment.ShortDebugString());
        NetHost::Current().TrackEvent("EquipmentItemConvert", Format("EquipmentItemID,{0},EquipmentItemCount,{1}",
                                                                     equipment.itemid(), equipment.count()));
        return;
    }
    // Cannot wrap below zero, as a larger count has returned above. Pieces that cannot be made use
    // up the allowance too.
    allowance -= equipment.count();
    for (uint32_t i = 0; i < equipment.count(); ++i) {
        if (auto piece = MakePiece(equipment.itemid(), equipment.suitindex())) {
            pieces.push_back(std::move(piece));
        } else {
            LogBadEquipment(" Convert EquipmentItem result Error EquipItem: " + equipment.ShortDebugString());
        }
    }
}

// `number` must already be in the form its message uses, as nothing here checks it. Other fields
// keep their defaults, so a suit has to be set afterwards.
template <class Message>
Message Stack(uint32_t number, int count) {
    Message stack;
    stack.set_itemid(number);
    stack.set_count(static_cast<uint32_t>(count));
    return stack;
}

}  // namespace

std::shared_ptr<ItemData> ItemConverters::ConvertFrom(const GoodsItem& goods) {
    const auto item = Make<ItemData>(ItemNumber::FromGoods(goods.itemid()), goods.count());
    if (item) item->mTimestamp_ = goods.timestamp();
    return item;
}

SharedList<ItemData> ItemConverters::ConvertFrom(const Repeated<GoodsItem>& goods) {
    SharedList<ItemData> items;
    for (const GoodsItem& stack : goods) {
        if (auto item = ConvertFrom(stack)) items.push_back(std::move(item));
    }
    return items;
}

GoodsItem ItemConverters::ConvertFrom(const ItemData& item) {
    return Stack<GoodsItem>(ItemNumber::Of(item).AsGoods(), item.mCount_);
}

std::vector<GoodsItem> ItemConverters::ConvertToGoodsItemList(const SharedList<ItemData>& items) {
    std::vector<GoodsItem> goods;
    for (const auto& item : items) {
        const GoodsItem stack = ConvertFrom(*item);
        // The order of first appearance is kept: 2 of item 5, 1 of item 8 and 3 of item 5 come out
        // as 5 of item 5, then 1 of item 8. The pointers in `items` must not be null.
        const auto earlier = std::ranges::find(goods, stack.itemid(), &GoodsItem::itemid);
        if (earlier == goods.end()) {
            goods.push_back(stack);
        } else {
            earlier->set_count(earlier->count() + stack.count());
        }
    }
    return goods;
}

GoodsPackage ItemConverters::ConvertFrom(const SharedList<ItemData>& items) {
    GoodsPackage package;
    for (const GoodsItem& stack : ConvertToGoodsItemList(items)) *package.add_items() = stack;
    return package;
}

SharedList<BaseEquipmentData> ItemConverters::ConvertFrom(const EquipmentItem& equipment) {
    SharedList<BaseEquipmentData> pieces;
    uint32_t allowance = kMaxPieces;
    AppendPieces(equipment, allowance, pieces);
    return pieces;
}

SharedList<BaseEquipmentData> ItemConverters::ConvertFrom(const Repeated<EquipmentItem>& equipment) {
    SharedList<BaseEquipmentData> pieces;
    // One allowance for the whole list; converting its records one at a time would give each of
    // them the full limit.
    uint32_t allowance = kMaxPieces;
    for (const EquipmentItem& kind : equipment) AppendPieces(kind, allowance, pieces);
    return pieces;
}

std::shared_ptr<BaseEquipmentData> ItemConverters::ConvertFrom(uint32_t equipmentNumber) {
    const auto piece = MakePiece(equipmentNumber, 0);
    if (!piece) LogBadEquipment(" Convert itemId result Error");
    return piece;
}

// Gives null for a number the tables lack and, unlike the overload for a bare number, logs
// nothing.
std::shared_ptr<BaseEquipmentData> ItemConverters::ConvertFrom(const EquipedEQ& worn) {
    return MakePiece(worn.itemid(), worn.suitindex());
}

EquipmentItem ItemConverters::ConvertFrom(const BaseEquipmentData& piece) {
    EquipmentItem equipment = ConvertFrom(piece.mDataTypeIndex_, piece.mDataIndex_, piece.mLv_, piece.mSuitIndex_);
    // The overload called above always sets a count of 1, so the record's own count replaces it.
    equipment.set_count(static_cast<uint32_t>(piece.mCount_));
    return equipment;
}

EquipmentItem ItemConverters::ConvertFrom(int table, int row, int level, int suit) {
    auto equipment = Stack<EquipmentItem>(ItemNumber{table, row, level}.AsEquipment(), 1);
    equipment.set_suitindex(static_cast<uint32_t>(suit));
    return equipment;
}

// The record's own level is left out, so for a levelled piece this number differs from the itemid
// that the equipment overloads give.
int ItemConverters::ConverFrom(const BaseItemData& record) {
    return static_cast<int>(ItemNumber::Of(record).AsEquipment());
}

std::vector<EquipmentItem> ItemConverters::ConvertFrom(const SharedList<BaseEquipmentData>& pieces) {
    std::vector<EquipmentItem> equipment;
    for (const auto& piece : pieces) {
        const EquipmentItem kind = ConvertFrom(*piece);
        // The itemid already covers table, row and level, so only the suit is compared besides it.
        // Two pieces of one row at level 3 with suits 0 and 1 stay two entries.
        const auto earlier = std::ranges::find_if(equipment, [&](const EquipmentItem& other) {
            return other.itemid() == kind.itemid() && other.suitindex() == kind.suitindex();
        });
        if (earlier == equipment.end()) {
            equipment.push_back(kind);
        } else {
            earlier->set_count(earlier->count() + 1);
        }
    }
    return equipment;
}

EquipmentPackage ItemConverters::ConvertFrom(const std::vector<EquipmentItem>& equipment) {
    EquipmentPackage package;
    package.mutable_items()->Assign(equipment.begin(), equipment.end());
    return package;
}

CrystalNucleusItem ItemConverters::ConvertFrom(const CrystalData& crystals) {
    return Stack<CrystalNucleusItem>(ItemNumber::Of(crystals).AsGoods(), crystals.mCount_);
}

std::shared_ptr<CrystalData> ItemConverters::ConvertFromCrystalItemToCrystalData(const CrystalNucleusItem& crystals) {
    return Make<CrystalData>(ItemNumber::FromGoods(crystals.itemid()), crystals.count());
}

SharedList<CrystalData> ItemConverters::ConvertFromCrystalItemToCrystalList(const CrystalNucleusItem& crystals) {
    SharedList<CrystalData> separate;
    // The limit applies to this one message. A count of 100,000 is still converted, while 100,001
    // gives an empty list rather than a shortened one.
    if (crystals.count() > kMaxPieces) {
        Log::Warning("****tlm  ConvertFrom Crystal  error {0} ", crystals.ShortDebugString());
        return separate;
    }
    for (uint32_t i = 0; i < crystals.count(); ++i) {
        if (auto crystal = Make<CrystalData>(ItemNumber::FromGoods(crystals.itemid()))) separate.push_back(crystal);
    }
    return separate;
}

std::shared_ptr<CrystalData> ItemConverters::ConvertFromItemIdToCrystalData(uint32_t crystalNumber) {
    const ItemNumber number = ItemNumber::FromGoods(crystalNumber);
    // Other goods share this numbering, so the table is tested before a CrystalData is made from
    // the row.
    return number.table == tables::Crystal::kNumber ? Make<CrystalData>(number) : nullptr;
}

OrderedMap<int, std::shared_ptr<CrystalData>> ItemConverters::ConvertFrom(
    const Repeated<CrystalNucleusItem>& crystals) {
    OrderedMap<int, std::shared_ptr<CrystalData>> stacks;
    for (const CrystalNucleusItem& kind : crystals) {
        const auto made = ConvertFromCrystalItemToCrystalData(kind);
        // Must come before the lookup in `stacks`, which would leave a null entry behind.
        if (!made) continue;
        // A new row gives a null pointer here, which the else branch fills. Row 7 with 2 and then
        // row 7 with 3 ends as one record with 5.
        if (auto& stack = stacks[made->mDataIndex_]) {
            stack->mCount_ += made->mCount_;
        } else {
            stack = made;
        }
    }
    return stacks;
}

HLCannonItem ItemConverters::ConvertFrom(const HomelandCannonData& cannon) {
    return Stack<HLCannonItem>(ItemNumber::Of(cannon, cannon.mLevel_).AsEquipment(), cannon.mCount_);
}

std::shared_ptr<HomelandCannonData> ItemConverters::ConvertFromCannonItemToCannonData(const HLCannonItem& cannon) {
    const ItemNumber number = ItemNumber::FromEquipment(cannon.itemid());
    if (number.table != tables::Cannon::kNumber) return nullptr;
    const auto made = Make<HomelandCannonData>(number, cannon.count());
    if (made) made->mLevel_ = number.LevelOrFirst();
    return made;
}

std::vector<RedEnvelopePlayerInfo> ItemConverters::ConvertFrom(const Repeated<RedEnvelopePlayerInfo>& players) {
    return {players.begin(), players.end()};
}

std::shared_ptr<BaseItemData> ProtoClassExtend::ConvertToBaseItemData(const GoodsItem& goods) {
    if (goods.count() == 0) return nullptr;
    // The size of the id tells the two forms apart: up to kEquipmentTable it is read as a goods
    // number, above that as an equipment number.
    if (goods.itemid() <= ItemNumber::kEquipmentTable) {
        return Make<BaseItemData>(ItemNumber::FromGoods(goods.itemid()), goods.count());
    }
    const ItemNumber number = ItemNumber::FromEquipment(goods.itemid());
    const auto record = Make<BaseItemData>(number, goods.count());
    // The cast gives null both for a record that is no equipment and for a missing one, so no
    // separate check is needed.
    if (auto* piece = dynamic_cast<BaseEquipmentData*>(record.get())) piece->mLv_ = number.LevelOrFirst();
    return record;
}

// Wearing (22), dismantling (5), forging (4) and recasting (6) equipment. The ledger holds every piece by item id
// and suit; the worn set lives in the player's record. What a piece returns is its own dismantle goods, or the
// upgrades spent on the pieces that a forge or a recast uses up.

#include <algorithm>
#include <functional>
#include <map>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Item.h"
#include "tables/RecastCost.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

constexpr uint32_t kSlots = 8;
constexpr size_t kMostForges = 10;
constexpr int kGoodsTable = 10000;
/// The weekdays, from 1 for Monday, on which a recast costs the table's gems alone.
constexpr int kFirstCheapDay = 6;

/// The columns that every table of equipment has, under its own numbers.
struct EquipmentColumns {
    Column<RowRef> quality;
    Column<RowRef> forgesInto;
    Column<bool> canDismantle;
};

EquipmentColumns ColumnsOf(int table) {
    if (table == tables::Weapon::kTable.number) {
        return {tables::Weapon::Quality, tables::Weapon::ForgesInto, tables::Weapon::CanDismantle};
    }
    if (table == tables::Armor::kTable.number) {
        return {tables::Armor::Quality, tables::Armor::ForgesInto, tables::Armor::CanDismantle};
    }
    if (table == tables::Chip::kTable.number) {
        return {tables::Chip::Quality, tables::Chip::ForgesInto, tables::Chip::CanDismantle};
    }
    if (table == tables::Wingman::kTable.number) {
        return {tables::Wingman::Quality, tables::Wingman::ForgesInto, tables::Wingman::CanDismantle};
    }
    if (table == tables::SkillModule::kTable.number) {
        return {tables::SkillModule::Quality, tables::SkillModule::ForgesInto, tables::SkillModule::CanDismantle};
    }
    throw Refusal(ServerError::eNoSuchThing, "no such kind of equipment");
}

/// A piece that the tables know.
PieceId Known(const Call& call, const EquipmentItem& item) {
    const PieceId piece = PieceId::Of(item);
    const std::optional<TableId> table = EquipmentTable(piece.table);
    if (!table || piece.row >= call.tables.RowCount(*table)) throw Refusal(ServerError::eNoSuchThing);
    return piece;
}

int QualityOf(const Call& call, const PieceId& piece) {
    return call.tables.Read(ColumnsOf(piece.table).quality, piece.row).row;
}

EquipmentItem ItemOf(const PieceId& piece) {
    EquipmentItem item;
    item.set_itemid(piece.ItemId());
    item.set_suitindex(piece.suit);
    item.set_count(1);
    return item;
}

/// Gold and materials by goods key, added up.
struct Returns {
    int64_t gold = 0;
    std::map<int64_t, int64_t> goods;

    void AddSpentOn(const Call& call, const PieceId& piece) {
        const Spent spent = SpentOn(call.tables, piece.level);
        gold += spent.gold;
        if (spent.material > 0) goods[GoodsKey(MaterialOf(piece.table))] += spent.material;
    }
    void GrantTo(Ledger& ledger) const {
        ledger.Grant(Holding::eGold, 0, gold);
        for (const auto& [key, count] : goods) ledger.Grant(Holding::eGoods, key, count);
    }
    void PutInto(RewardItems& items) const {
        items.set_gold(items.gold() + static_cast<uint32_t>(gold));
        for (const auto& [key, count] : goods) {
            GoodsItem& item = *items.add_goods();
            item.set_itemid(static_cast<uint32_t>(key));
            item.set_count(static_cast<uint32_t>(count));
        }
    }
};

PlaneTcp::RespChangeEquipment ChangeEquipment(Call& call, const PlaneTcp::ReqChangeEquipment& request) {
    if (request.equipindex() >= kSlots) throw Refusal(ServerError::eBadRequest, "no such slot");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    auto& worn = *record.mutable_equipedeqs();
    // An emptied slot, also one that dismantling or remaking has emptied already.
    for (int slot = worn.size() - 1; slot >= 0; --slot) {
        if (worn[slot].pos() == request.equipindex()) worn.DeleteSubrange(slot, 1);
    }
    if (request.has_equipitem()) {
        const PieceId piece = Known(call, request.equipitem());
        if (call.ledger.Balance(Holding::eEquipment, piece.Key()) <= WornCount(record, piece)) {
            throw Refusal(ServerError::eNotEnoughItems, "the piece is not held");
        }
        EquipedEQ& put = *worn.Add();
        put.set_pos(request.equipindex());
        put.set_itemid(piece.ItemId());
        put.set_suitindex(piece.suit);
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

/// The piece's own goods, and every upgrade spent on it: gold on a gold entry, the material on each other one.
PlaneTcp::RespDismantleEquipment DismantleEquipment(Call& call, const PlaneTcp::ReqDismantleEquipment& request) {
    const PieceId piece = Known(call, request.equipment());
    const TableId table = *EquipmentTable(piece.table);
    if (!call.tables.Read(ColumnsOf(piece.table).canDismantle, piece.row)) {
        throw Refusal(ServerError::eBadRequest, "the piece cannot be dismantled");
    }
    Ledger& ledger = call.ledger;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    ConsumePiece(ledger, record, piece);
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    const Spent spent = SpentOn(call.tables, piece.level);
    PlaneTcp::RespDismantleEquipment reply;
    for (const DataLinkList& link : call.tables.Links(table, piece.row)) {
        if (link.table != tables::Item::kNumber || link.values.empty()) continue;
        if (link.row == static_cast<int>(ItemRow::eGold)) {
            ledger.Grant(Holding::eGold, 0, link.values[0] + spent.gold);
            continue;
        }
        const int64_t key = int64_t{link.table} * kGoodsTable + link.row;
        ledger.Grant(Holding::eGoods, key, link.values[0] + spent.material);
        GoodsItem& held = *reply.add_goods();
        held.set_itemid(static_cast<uint32_t>(key));
        held.set_count(static_cast<uint32_t>(ledger.Balance(Holding::eGoods, key)));
    }
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    return reply;
}

/// Whether the worn set changed, which the client is then sent whole.
void PutWorn(const PlaneTcp::Person& record, bool changed, google::protobuf::RepeatedPtrField<EquipedEQ>& wearEquip) {
    if (changed) wearEquip = record.equipedeqs();
}

/// The first of the three pieces with the highest level: the new piece takes its level, and the other two give back
/// what their upgrades cost.
size_t Highest(const std::array<PieceId, 3>& pieces) {
    size_t front = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].level > pieces[front].level) front = i;
    }
    return front;
}

PlaneTcp::RespCompositeEquipment CompositeEquipment(Call& call, const PlaneTcp::ReqCompositeEquipment& request) {
    if (request.equipmentgroups_size() == 0 || request.equipmentgroups_size() > static_cast<int>(kMostForges)) {
        throw Refusal(ServerError::eBadRequest, "one to ten forgings at once");
    }
    Ledger& ledger = call.ledger;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PlaneTcp::RespCompositeEquipment reply;
    Returns returns;
    bool wornChanged = false;
    for (const EquipmentCompositeGroup& group : request.equipmentgroups()) {
        const std::array<PieceId, 3> pieces{Known(call, group.equipment1()), Known(call, group.equipment2()),
                                            Known(call, group.equipment3())};
        for (const PieceId& piece : pieces) {
            if (piece.table != pieces[0].table || piece.row != pieces[0].row) {
                throw Refusal(ServerError::eBadRequest, "three copies of one piece forge");
            }
        }
        const RowRef next = call.tables.Read(ColumnsOf(pieces[0].table).forgesInto, pieces[0].row);
        if (next.row < 0) throw Refusal(ServerError::eLimitReached, "the piece forges into nothing");
        const size_t front = Highest(pieces);
        std::optional<uint32_t> slot;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (const auto emptied = ConsumePiece(ledger, record, pieces[i]); emptied && !slot) slot = emptied;
            *reply.mutable_reduce()->add_equipments() = ItemOf(pieces[i]);
            if (i != front) returns.AddSpentOn(call, pieces[i]);
        }
        const PieceId made{pieces[0].table, next.row, pieces[front].level, pieces[front].suit};
        ledger.Grant(Holding::eEquipment, made.Key(), 1);
        // The new piece is worn where one of its three was.
        if (slot) {
            EquipedEQ& put = *record.add_equipedeqs();
            put.set_pos(*slot);
            put.set_itemid(made.ItemId());
            put.set_suitindex(made.suit);
            wornChanged = true;
        }
        *reply.add_newequipments() = ItemOf(made);
        *reply.mutable_increase()->add_equipments() = ItemOf(made);
    }
    returns.GrantTo(ledger);
    returns.PutInto(*reply.mutable_increase());
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    PutWorn(record, wornChanged, *reply.mutable_wearequip());
    return reply;
}

/// Every row of the group's tables in that quality: skill modules recast among themselves, the rest together.
std::vector<PieceId> RowsOfQuality(const Call& call, bool skillModules, int quality) {
    std::vector<PieceId> rows;
    const std::vector<TableId> groups = skillModules
                                            ? std::vector<TableId>{tables::SkillModule::kTable}
                                            : std::vector<TableId>{tables::Weapon::kTable, tables::Armor::kTable,
                                                                   tables::Chip::kTable, tables::Wingman::kTable};
    for (const TableId table : groups) {
        for (int row = 0; row < call.tables.RowCount(table); ++row) {
            if (call.tables.Read(ColumnsOf(table.number).quality, row).row == quality) {
                rows.push_back({table.number, row, 1, 0});
            }
        }
    }
    return rows;
}

/// Three pieces of a quality become a random one of the next, at the highest level of the three. The client gives
/// back what the other two cost to raise by itself, and the ledger does the same without a word in the reply.
PlaneTcp::RespRecastEquipment RecastEquipment(Call& call, const PlaneTcp::ReqRecastEquipment& request) {
    const std::array<PieceId, 3> pieces{Known(call, request.equipment1()), Known(call, request.equipment2()),
                                        Known(call, request.equipment3())};
    const bool skillModules = pieces[0].table == tables::SkillModule::kTable.number;
    const int quality = QualityOf(call, pieces[0]);
    for (const PieceId& piece : pieces) {
        if (QualityOf(call, piece) != quality || (piece.table == tables::SkillModule::kTable.number) != skillModules) {
            throw Refusal(ServerError::eBadRequest, "three pieces of one quality recast");
        }
    }
    if (quality < 0 || quality >= call.tables.RowCount(tables::RecastCost::kTable) ||
        call.tables.Read(tables::RecastCost::Currency, quality).row != static_cast<int>(ItemRow::eDiamond)) {
        throw Refusal(ServerError::eLimitReached, "that quality is not recast");
    }
    std::vector<PieceId> choices = RowsOfQuality(call, skillModules, quality + 1);
    if (choices.empty()) throw Refusal(ServerError::eLimitReached, "no quality above");

    Ledger& ledger = call.ledger;
    const int gems = call.tables.Read(tables::RecastCost::Gems, quality);
    const bool cheap = CalendarAt(call.nowMillis).weekday >= kFirstCheapDay;
    ledger.Spend(Holding::eDiamond, 0, cheap ? gems : 2 * gems);

    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PlaneTcp::RespRecastEquipment reply;
    const size_t front = Highest(pieces);
    Returns returns;
    for (size_t i = 0; i < pieces.size(); ++i) {
        ConsumePiece(ledger, record, pieces[i]);
        *reply.mutable_reduce()->add_equipments() = ItemOf(pieces[i]);
        if (i != front) returns.AddSpentOn(call, pieces[i]);
    }
    returns.GrantTo(ledger);
    engine::RandomSource random(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(call.nowMillis));
    PieceId made = choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
    made.level = pieces[front].level;
    ledger.Grant(Holding::eEquipment, made.Key(), 1);
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    *reply.mutable_equipment() = ItemOf(made);
    *reply.mutable_increase()->add_equipments() = ItemOf(made);
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

const Registration kChangeEquipment(PlaneTcp::ChangeEquipment, &ChangeEquipment);
const Registration kDismantleEquipment(PlaneTcp::DismantleEquipment, &DismantleEquipment);
const Registration kCompositeEquipment(PlaneTcp::CompositeEquipment, &CompositeEquipment);
const Registration kRecastEquipment(PlaneTcp::RecastEquipment, &RecastEquipment);

}  // namespace
}  // namespace backend

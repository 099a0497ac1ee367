/*
 * Translates equipment pieces between item ids, ledger keys and table rows, adds up the upgrades
 * spent on a piece, and uses pieces up. Two stores have to agree: the ledger counts the copies
 * held, and the player's record lists the slots that wear them. ConsumePiece spends from the
 * ledger first, then compares the copies left with the slots still wearing one to decide whether a
 * slot must be emptied. The record is changed only in memory, so the caller saves it afterwards.
 */
#include "backend/handlers/EquipmentRules.h"

#include <algorithm>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/SkillModule.h"
#include "tables/SpecialWeapon.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

// Row and level have three decimal digits each; a value of 1000 or more would spill into the field
// above it.
constexpr uint32_t kTableUnit = 1'000'000;
constexpr uint32_t kRowUnit = 1000;

/// The entry that wears the piece in `slot`, else the first that wears it: like pieces may be worn side by side.
auto WornEntry(google::protobuf::RepeatedPtrField<EquipedEQ>& worn, const PieceId& piece, int slot) {
    // The item id includes the level, so a copy at another level or of another suit does not
    // match.
    const auto wears = [&](const EquipedEQ& entry) {
        return entry.itemid() == piece.ItemId() && entry.suitindex() == piece.suit;
    };
    const auto named = std::ranges::find_if(
        worn, [&](const EquipedEQ& entry) { return wears(entry) && static_cast<int>(entry.pos()) == slot; });
    return named != worn.end() ? named : std::ranges::find_if(worn, wears);
}

}  // namespace

PieceId PieceId::Of(uint32_t itemId, uint32_t suit) {
    // For example, 2012005 gives table 2, row 12, level 5. An id ending in 000 becomes level 1, so
    // ItemId() then returns a number one higher than the id read.
    const int level = static_cast<int>(itemId % kRowUnit);
    return {static_cast<int>(itemId / kTableUnit), static_cast<int>(itemId / kRowUnit % kRowUnit),
            level == 0 ? 1 : level, suit};
}

PieceId PieceId::Of(const EquipmentItem& item) {
    return Of(item.itemid(), item.suitindex());
}

uint32_t PieceId::ItemId() const {
    return static_cast<uint32_t>(table) * kTableUnit + static_cast<uint32_t>(row) * kRowUnit +
           static_cast<uint32_t>(level);
}

// Level and suit are both part of the key, so copies that differ in either are counted apart.
int64_t PieceId::Key() const {
    return EquipmentId(ItemId(), suit);
}

std::optional<TableId> EquipmentTable(int number) {
    for (const TableId table : {tables::Weapon::kTable, tables::Armor::kTable, tables::Chip::kTable,
                                tables::Wingman::kTable, tables::SkillModule::kTable}) {
        if (table.number == number) return table;
    }
    return std::nullopt;
}

ItemRow MaterialOf(int table) {
    if (table == tables::Weapon::kTable.number) return ItemRow::eMaterialWeapon;
    if (table == tables::Armor::kTable.number) return ItemRow::eMaterialArmor;
    if (table == tables::Chip::kTable.number) return ItemRow::eMaterialChip;
    if (table == tables::Wingman::kTable.number) return ItemRow::eMaterialWingman;
    // Special weapons share the skill modules' material, although EquipmentTable does not accept
    // their table.
    if (table == tables::SkillModule::kTable.number || table == tables::SpecialWeapon::kTable.number) {
        return ItemRow::eMaterialSkill;
    }
    throw Refusal(ServerError::eNoSuchThing, "no such kind of equipment");
}

Spent SpentOn(const DataSets& tables, int level) {
    Spent spent;
    const int rows = tables.RowCount(tables::EquipmentUpgrade::kTable);
    // Row 0 holds the step from level 1 to 2, so level 4 adds rows 0 to 2 and level 1 adds
    // nothing. Levels past the table's end add no cost.
    for (int row = 0; row <= level - 2 && row < rows; ++row) {
        spent.gold += tables.Read(tables::EquipmentUpgrade::Gold, row);
        spent.material += tables.Read(tables::EquipmentUpgrade::Material, row);
    }
    return spent;
}

void TakePiece(Ledger& ledger, const PieceId& piece) {
    if (ledger.Balance(Holding::eEquipment, piece.Key()) < 1) {
        throw Refusal(ServerError::eNotEnoughItems, "the piece is not held");
    }
    ledger.Spend(Holding::eEquipment, piece.Key(), 1);
}

std::optional<uint32_t> TakeOffWorn(PlaneTcp::Person& record, const PieceId& piece, int slot) {
    auto& worn = *record.mutable_equipedeqs();
    const auto entry = WornEntry(worn, piece, slot);
    if (entry == worn.end()) return std::nullopt;
    // Read before the erase, which invalidates the iterator.
    const uint32_t position = entry->pos();
    worn.erase(entry);
    return position;
}

int WornCount(const PlaneTcp::Person& record, const PieceId& piece) {
    int count = 0;
    for (const EquipedEQ& worn : record.equipedeqs()) {
        if (worn.itemid() == piece.ItemId() && worn.suitindex() == piece.suit) ++count;
    }
    return count;
}

std::optional<uint32_t> ConsumePiece(Ledger& ledger, PlaneTcp::Person& record, const PieceId& piece, SlotLeft left,
                                     int slot) {
    TakePiece(ledger, piece);
    // This is the balance after the spend. With three held and two worn, two remain and no slot
    // changes; with two held and two worn, one remains and eFirstWearing empties a slot, while
    // eToldByClient leaves both.
    const int64_t held = ledger.Balance(Holding::eEquipment, piece.Key());
    if (held >= WornCount(record, piece)) return std::nullopt;
    if (left == SlotLeft::eToldByClient && held > 0) return std::nullopt;
    return TakeOffWorn(record, piece, slot);
}

// Rewrites the entry in place, so its position is kept; `from` must be the piece as it was before
// the change. Does nothing when `from` is not worn.
void ReplaceWorn(PlaneTcp::Person& record, const PieceId& from, const PieceId& to, int slot) {
    auto& worn = *record.mutable_equipedeqs();
    const auto entry = WornEntry(worn, from, slot);
    if (entry == worn.end()) return;
    entry->set_itemid(to.ItemId());
    entry->set_suitindex(to.suit);
}

}  // namespace backend

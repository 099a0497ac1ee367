#pragma once

#include <cstdint>
#include <optional>

#include "backend/handlers/ItemRows.h"
#include "data/table/Column.h"

class DataSets;
class EquipmentItem;
namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;

/// A piece of equipment as its item id names it: table * 1000000 + row * 1000 + level, a level of 0 read as 1.
struct PieceId {
    int table = 0;
    int row = 0;
    int level = 1;
    uint32_t suit = 0;

    static PieceId Of(const EquipmentItem& item);
    static PieceId Of(uint32_t itemId, uint32_t suit);
    uint32_t ItemId() const;
    /// The ledger's key of the piece.
    int64_t Key() const;
};

/// The five tables of equipment, by number; nothing for another.
std::optional<TableId> EquipmentTable(int number);
/// The item that raises the level of that table's pieces. Refuses a table that is not one of equipment.
ItemRow MaterialOf(int table);

/// What raising a piece from level 1 to its level has cost.
struct Spent {
    int64_t gold = 0;
    int64_t material = 0;
};
Spent SpentOn(const DataSets& tables, int level);

/// Takes one of the piece from the ledger, or refuses when it is not held.
void TakePiece(Ledger& ledger, const PieceId& piece);

/// Which slot a used-up piece leaves, when like pieces are worn in more slots than are left to wear.
enum class SlotLeft {
    /// The first slot that wears it: the reply sends the whole worn set, which the client takes.
    eFirstWearing,
    /// The one that the client empties by a change of its own afterwards, the only one that knows which of the like
    /// pieces it used up: the server empties a slot only when none of them is left.
    eToldByClient,
};

/// Takes one of the piece, and empties a slot that wore it when no other such piece is left to wear: `slot`, when the
/// client names the one that wore the piece it used up. Gives the slot that was emptied, or nothing.
std::optional<uint32_t> ConsumePiece(Ledger& ledger, PlaneTcp::Person& record, const PieceId& piece,
                                     SlotLeft left = SlotLeft::eFirstWearing, int slot = -1);

/// The worn set of the player's record. A piece that is gone leaves its slot empty.
std::optional<uint32_t> TakeOffWorn(PlaneTcp::Person& record, const PieceId& piece, int slot = -1);
int WornCount(const PlaneTcp::Person& record, const PieceId& piece);
/// A piece that changed its level or suit stays worn as it is now: in `slot`, when that slot wears it, since a twin
/// may be worn in another; else in the first slot that wears it.
void ReplaceWorn(PlaneTcp::Person& record, const PieceId& from, const PieceId& to, int slot = -1);

}  // namespace backend

// Dismantling (5), forging (4), recasting (6), evolving (7) and remaking (17) equipment, and the bag's offer of the
// piece that completes a forge (116). The ledger holds every piece by item id and suit; the worn set lives in the
// player's record. What a piece returns is its own dismantle goods, or the upgrades spent on the pieces that a forge
// or a recast uses up. Dismantling, the recast and the evolution open at stages of the campaign, as the game's
// hangar opens them.

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/handlers/Sweeps.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "data/rules/FeatureStages.h"
#include "data/rules/QualityType.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Evolution.h"
#include "tables/Item.h"
#include "tables/Paths.h"
#include "tables/RecastCost.h"
#include "tables/SkillModule.h"
#include "tables/Suit.h"
#include "tables/SuitRemake.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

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

/// Dismantling, the recast and the evolution open at a stage of the campaign, as the game shows them.
void RequireStage(const Call& call, int stage) {
    if (static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()) < stage) {
        throw Refusal(ServerError::eNotUnlocked, "not open before stage " + std::to_string(stage));
    }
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

/// The piece's own goods, and every upgrade spent on it: gold on a gold entry, the material on each other one.
PlaneTcp::RespDismantleEquipment DismantleEquipment(Call& call, const PlaneTcp::ReqDismantleEquipment& request) {
    RequireStage(call, FeatureStages::UL_EquipDismate);
    const PieceId piece = Known(call, request.equipment());
    const std::optional<TableId> kind = EquipmentTable(piece.table);
    if (!kind) throw Refusal(ServerError::eBadRequest, "the piece is of no equipment table");
    const TableId table = *kind;
    if (!call.tables.Read(ColumnsOf(piece.table).canDismantle, piece.row)) {
        throw Refusal(ServerError::eBadRequest, "the piece cannot be dismantled");
    }
    Ledger& ledger = call.ledger;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    ConsumePiece(ledger, record, piece, SlotLeft::eToldByClient);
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
    ledger.TaskEvent(TaskKind::eForge, request.equipmentgroups_size());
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

/// Three pieces of a quality become a random one of the next, at the highest level of the three, and what the other
/// two cost to raise comes back. The client adds only what the reply's `increase` names.
PlaneTcp::RespRecastEquipment RecastEquipment(Call& call, const PlaneTcp::ReqRecastEquipment& request) {
    RequireStage(call, FeatureStages::UL_EquipRecast);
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
    engine::RandomSource random(
        call.Seed(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(call.nowMillis)));
    PieceId made = choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
    made.level = pieces[front].level;
    ledger.Grant(Holding::eEquipment, made.Key(), 1);
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    *reply.mutable_equipment() = ItemOf(made);
    *reply.mutable_increase()->add_equipments() = ItemOf(made);
    returns.PutInto(*reply.mutable_increase());
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

constexpr int kEvolutionRow = 49;
constexpr int kRemakeCardRow = 73;
/// Remakes earn points by their materials' qualities; this many bring a free remake card.
constexpr int kRemakeCardPoints = 20;
constexpr int kRemakePointsBase = 5;
constexpr int kYellow = 4;
constexpr const char* kRemakePoints = counters::kRemakePoints;

int64_t EvolutionKey() {
    return int64_t{tables::Item::kNumber} * kGoodsTable + kEvolutionRow;
}

struct Recipe {
    PieceId goal;
    PieceId material1;
    PieceId material2;
    int cores = 0;
};

/// An evolution's row: the piece made (fourth value 1), the two materials, and the evolution cores.
std::optional<Recipe> EvolutionRecipe(const Call& call, uint32_t row) {
    if (row >= static_cast<uint32_t>(call.tables.RowCount(tables::Evolution::kTable))) return std::nullopt;
    Recipe recipe;
    int materials = 0;
    for (const DataLinkList& link : call.tables.Links(tables::Evolution::kTable, static_cast<int>(row))) {
        if (link.table == tables::Item::kNumber && link.row == kEvolutionRow && !link.values.empty()) {
            recipe.cores = link.values[0];
        } else if (EquipmentTable(link.table)) {
            const PieceId piece{link.table, link.row, 1, 0};
            if (link.values.size() > 3 && link.values[3] == 1) {
                recipe.goal = piece;
            } else {
                (materials++ == 0 ? recipe.material1 : recipe.material2) = piece;
            }
        }
    }
    return recipe;
}

bool SameKind(const PieceId& a, const PieceId& b) {
    return a.table == b.table && a.row == b.row;
}

/// Two named pieces and evolution cores make the recipe's piece, at the higher of the two levels.
PlaneTcp::RespEvolutionEquipment EvolutionEquipment(Call& call, const PlaneTcp::ReqEvolutionEquipment& request) {
    RequireStage(call, FeatureStages::UL_Evolution);
    const std::optional<Recipe> recipe = EvolutionRecipe(call, request.evelutionindex());
    if (!recipe || recipe->goal.table == 0) throw Refusal(ServerError::eNoSuchThing, "no such evolution");
    const PieceId first = Known(call, request.matequipment1());
    const PieceId second = Known(call, request.matequipment2());
    if (!SameKind(first, recipe->material1) || !SameKind(second, recipe->material2)) {
        throw Refusal(ServerError::eBadRequest, "not the evolution's pieces");
    }
    Ledger& ledger = call.ledger;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PlaneTcp::RespEvolutionEquipment reply;
    RewardItems& reduce = *reply.mutable_reduce();
    *reduce.add_equipments() = ItemOf(first);
    *reduce.add_equipments() = ItemOf(second);
    GoodsItem& cores = *reduce.add_goods();
    cores.set_itemid(static_cast<uint32_t>(EvolutionKey()));
    cores.set_count(static_cast<uint32_t>(recipe->cores));
    ledger.Spend(Holding::eGoods, EvolutionKey(), recipe->cores);
    const std::optional<uint32_t> firstSlot = ConsumePiece(ledger, record, first);
    const std::optional<uint32_t> secondSlot = ConsumePiece(ledger, record, second);

    PieceId made = recipe->goal;
    made.level = std::max(first.level, second.level);
    ledger.Grant(Holding::eEquipment, made.Key(), 1);
    // The new piece is worn where a worn material of its own kind was, as a forged one is: the plane keeps its
    // weapon, and the reply's worn set, which the client takes only when it is not empty, is never emptied here.
    const std::optional<uint32_t> slot = firstSlot && first.table == made.table     ? firstSlot
                                         : secondSlot && second.table == made.table ? secondSlot
                                                                                    : std::nullopt;
    if (slot) {
        EquipedEQ& put = *record.add_equipedeqs();
        put.set_pos(*slot);
        put.set_itemid(made.ItemId());
        put.set_suitindex(made.suit);
    }
    *reply.mutable_increase()->add_equipments() = ItemOf(made);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    PutWorn(record, firstSlot || secondSlot, *reply.mutable_wearequip());
    return reply;
}

/// The remake recipe whose key piece is the one to remake, with the two lists of materials.
struct RemakeRecipe {
    std::vector<PieceId> first;
    std::vector<PieceId> second;
    int cores = 0;
};

std::optional<RemakeRecipe> RemakeRecipeOf(const Call& call, const PieceId& piece) {
    for (int row = 0; row < call.tables.RowCount(tables::SuitRemake::kTable); ++row) {
        RemakeRecipe recipe;
        bool isKey = false;
        for (const DataLinkList& link : call.tables.Links(tables::SuitRemake::kTable, row)) {
            if (link.table == tables::Item::kNumber && link.row == kEvolutionRow && !link.values.empty()) {
                recipe.cores = link.values[0];
                continue;
            }
            if (!EquipmentTable(link.table) || link.values.size() < 2) continue;
            const PieceId listed{link.table, link.row, 1, 0};
            if (link.values[1] == 0) isKey = SameKind(listed, piece);
            if (link.values[1] == 1) recipe.first.push_back(listed);
            if (link.values[1] == 2) recipe.second.push_back(listed);
        }
        if (isKey) return recipe;
    }
    return std::nullopt;
}

bool Lists(const std::vector<PieceId>& pieces, const PieceId& piece) {
    return std::ranges::any_of(pieces, [&](const PieceId& listed) { return SameKind(listed, piece); });
}

/// The suits, by index, which is the row: row 0 is blank, and a row without a name is no suit.
std::vector<uint32_t> SuitIndices(const Call& call) {
    std::vector<uint32_t> suits;
    for (int row = 0; row < call.tables.RowCount(tables::Suit::kTable); ++row)
        if (!call.tables.Read(tables::Suit::Name, row).empty()) suits.push_back(static_cast<uint32_t>(row));
    return suits;
}

/// A random suit other than the piece's own, as the client draws one.
uint32_t DrawSuit(const Call& call, uint32_t current) {
    const std::vector<uint32_t> suits = SuitIndices(call);
    if (suits.empty()) throw Refusal(ServerError::eNoSuchThing, "no suits");
    const int count = static_cast<int>(suits.size());
    engine::RandomSource random(
        call.Seed(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(call.nowMillis)));
    const int drawn = random.Range(0, count);
    if (suits[static_cast<size_t>(drawn)] != current || count == 1) return suits[static_cast<size_t>(drawn)];
    const int moved = random.Range(0, 2) == 0 ? (drawn + count - 1) % count : (drawn + 1) % count;
    return suits[static_cast<size_t>(moved)];
}

/// The client pays, removes the materials, raises the level and gives back the upgrades by itself, and only hears
/// the new suit, the counter towards a remake card and whether this remake won one: the ledger does the same.
PlaneTcp::RespRemakeEquipment RemakeEquipment(Call& call, const PlaneTcp::ReqRemakeEquipment& request) {
    const PieceId origin = Known(call, request.originequipment());
    const PieceId first = Known(call, request.matequipment1());
    const PieceId second = Known(call, request.matequipment2());
    const std::optional<RemakeRecipe> recipe = RemakeRecipeOf(call, origin);
    if (!recipe) throw Refusal(ServerError::eNoSuchThing, "the piece cannot be remade");
    if (!Lists(recipe->first, first) || !Lists(recipe->second, second)) {
        throw Refusal(ServerError::eBadRequest, "not the remake's materials");
    }
    Ledger& ledger = call.ledger;
    const int firstQuality = QualityOf(call, first);
    const int secondQuality = QualityOf(call, second);
    const int yellows = (firstQuality == kYellow ? 1 : 0) + (secondQuality == kYellow ? 1 : 0);
    const int cores = yellows == 2 ? 0 : yellows == 1 ? recipe->cores / 2 : recipe->cores;
    ledger.Spend(Holding::eGoods, EvolutionKey(), cores);

    uint32_t suit = 0;
    if (request.useremakecard()) {
        const std::vector<uint32_t> suits = SuitIndices(call);
        if (request.suitindex() < 1 ||
            std::ranges::find(suits, static_cast<uint32_t>(request.suitindex())) == suits.end())
            throw Refusal(ServerError::eBadRequest, "no suit");
        ledger.Spend(Holding::eGoods, int64_t{tables::Item::kNumber} * kGoodsTable + kRemakeCardRow, 1);
        suit = static_cast<uint32_t>(request.suitindex());
    } else {
        suit = DrawSuit(call, origin.suit);
    }

    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    Returns returns;
    PieceId remade = origin;
    if (origin.level >= first.level && origin.level >= second.level) {
        returns.AddSpentOn(call, first);
        returns.AddSpentOn(call, second);
    } else if (first.level > second.level) {
        remade.level = first.level;
        returns.AddSpentOn(call, origin);
        returns.AddSpentOn(call, second);
    } else {
        remade.level = second.level;
        returns.AddSpentOn(call, origin);
        returns.AddSpentOn(call, first);
    }
    remade.suit = suit;
    const std::optional<uint32_t> slot =
        ConsumePiece(ledger, record, origin, SlotLeft::eFirstWearing, request.iswear() ? request.wearpos() : -1);
    ConsumePiece(ledger, record, first, SlotLeft::eToldByClient);
    ConsumePiece(ledger, record, second, SlotLeft::eToldByClient);
    ledger.Grant(Holding::eEquipment, remade.Key(), 1);
    // A worn piece stays worn with its new set.
    if (slot) {
        EquipedEQ& put = *record.add_equipedeqs();
        put.set_pos(*slot);
        put.set_itemid(remade.ItemId());
        put.set_suitindex(remade.suit);
    }
    returns.GrantTo(ledger);

    // The card that the counter earns reaches the client's bag by its own reward window.
    int64_t points = ledger.Counter(kRemakePoints) + firstQuality + secondQuality - kRemakePointsBase;
    uint32_t won = 0;
    if (points >= kRemakeCardPoints) {
        points = 0;
        won = 1;
        ledger.Grant(Holding::eGoods, int64_t{tables::Item::kNumber} * kGoodsTable + kRemakeCardRow, 1);
    }
    ledger.SetCounter(kRemakePoints, std::max<int64_t>(points, 0));
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    PlaneTcp::RespRemakeEquipment reply;
    *reply.mutable_equipment() = ItemOf(remade);
    reply.set_recasttimes(static_cast<uint32_t>(ledger.Counter(kRemakePoints)));
    reply.set_remakecardnum(won);
    return reply;
}

/// The bag offers, for gems, the third of a purple or better piece of which the player holds two, so that a forge can
/// be made: the piece at level 1, at the settings' price of its quality. With three held there is nothing to offer.
PlaneTcp::RespEquipPayment EquipPayment(Call& call, const PlaneTcp::ReqEquipPayment& request) {
    constexpr int kPurple = static_cast<int>(QualityType::ePurple);
    constexpr int kBetter = static_cast<int>(QualityType::eYellow);
    constexpr int64_t kHeldForOffer = 2;
    const PieceId asked = Known(call, request.equip());
    const int quality = QualityOf(call, asked);
    if (quality != kPurple && quality != kBetter) throw Refusal(ServerError::eBadRequest, "the piece is not offered");
    int64_t held = 0;
    for (const auto& [key, count] : call.ledger.All(Holding::eEquipment)) {
        const PieceId piece = PieceId::Of(EquipmentItemId(key), EquipmentSuit(key));
        if (piece.table == asked.table && piece.row == asked.row) held += count;
    }
    if (held != kHeldForOffer) throw Refusal(ServerError::eNotUnlocked, "no forge waits for this piece");
    const int64_t price = call.tables.Read(quality == kPurple ? tables::Paths::FusePurpleGems : tables::Paths::FuseGems,
                                           tables::Paths::row::Only);
    call.ledger.Spend(Holding::eDiamond, 0, price);
    const PieceId bought{.table = asked.table, .row = asked.row};
    call.ledger.Grant(Holding::eEquipment, bought.Key(), 1);

    PlaneTcp::RespEquipPayment reply;
    *reply.mutable_equip() = ItemOf(bought);
    *reply.mutable_increase()->add_equipments() = ItemOf(bought);
    reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(price));
    reply.set_diamondcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    reply.set_goldcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    return reply;
}

const Registration kEquipPayment(PlaneTcp::EquipPayment, &EquipPayment, {.once = true, .identity = &RepeatIdentity});
const Registration kEvolutionEquipment(PlaneTcp::EvolutionEquipment, &EvolutionEquipment);
const Registration kRemakeEquipment(PlaneTcp::RemakeEquipment, &RemakeEquipment);
const Registration kDismantleEquipment(PlaneTcp::DismantleEquipment, &DismantleEquipment);
const Registration kCompositeEquipment(PlaneTcp::CompositeEquipment, &CompositeEquipment);
const Registration kRecastEquipment(PlaneTcp::RecastEquipment, &RecastEquipment);

}  // namespace
}  // namespace backend

// The hangar's upgrades: a piece of equipment (3) and a plane (14), each for a batch of levels that the client has
// already applied and paid for by itself. Prices come from the client's own upgrade tables.

#include <algorithm>
#include <optional>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/PlaneUpgrade.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

constexpr uint32_t kEquipmentRow = 1000;
/// Planes are raised from this stage on, or sooner by a player who owns one of these planes.
constexpr uint32_t kPlaneUpgradeStage = 5;
constexpr int64_t kPlanesThatOpenUpgrades[] = {6, 8, 11, 13, 14};

/// The highest level that a piece of that row reaches, by its quality; 0 for a row that no table of equipment holds.
int HighestLevelOf(const DataSets& tables, const PieceId& piece) {
    const std::optional<TableId> table = EquipmentTable(piece.table);
    if (!table || piece.row < 0 || piece.row >= tables.RowCount(*table)) return 0;
    switch (piece.table) {
        case tables::Weapon::kNumber:
            return tables.Read(tables::Weapon::MaxLevel, piece.row);
        case tables::Armor::kNumber:
            return tables.Read(tables::Armor::MaxLevel, piece.row);
        case tables::Chip::kNumber:
            return tables.Read(tables::Chip::MaxLevel, piece.row);
        case tables::Wingman::kNumber:
            return tables.Read(tables::Wingman::MaxLevel, piece.row);
        default:
            return tables.Read(tables::SkillModule::MaxLevel, piece.row);
    }
}

GoodsItem Held(const Ledger& ledger, int64_t key) {
    GoodsItem goods;
    goods.set_itemid(static_cast<uint32_t>(key));
    goods.set_count(static_cast<uint32_t>(ledger.Balance(Holding::eGoods, key)));
    return goods;
}

/// The item id names the piece at its new level: the batch of levels lies below it.
PlaneTcp::RespUpgradeEquipment UpgradeEquipment(Call& call, const PlaneTcp::ReqUpgradeEquipment& request) {
    const uint32_t raised = request.item().itemid();
    const uint32_t levels = request.addlevel();
    const int level = static_cast<int>(raised % kEquipmentRow);
    // The batch lies below the new level: checked before the subtraction, so that no count of levels can wrap round
    // to name a higher piece than the one raised, whose levels the tasks would then count.
    if (levels < 1 || levels >= static_cast<uint32_t>(level) ||
        level - 1 >= call.tables.RowCount(tables::EquipmentUpgrade::kTable)) {
        throw Refusal(ServerError::eBadRequest, "no such level");
    }
    const int from = level - static_cast<int>(levels);
    Ledger& ledger = call.ledger;
    const uint32_t suit = request.item().suitindex();
    // A piece rises no higher than its quality's highest level.
    if (level > HighestLevelOf(call.tables, PieceId::Of(raised, suit)))
        throw Refusal(ServerError::eLimitReached, "the piece is at its highest level");
    ledger.Spend(Holding::eEquipment, EquipmentId(raised - levels, suit), 1);
    const int64_t material = GoodsKey(MaterialOf(PieceId::Of(raised, suit).table));
    for (int step = from; step < level; ++step) {
        ledger.Spend(Holding::eGold, 0, call.tables.Read(tables::EquipmentUpgrade::Gold, step - 1));
        ledger.Spend(Holding::eGoods, material, call.tables.Read(tables::EquipmentUpgrade::Material, step - 1));
    }
    ledger.Grant(Holding::eEquipment, EquipmentId(raised, suit), 1);
    ledger.TaskEvent(TaskKind::eEquipment, levels);
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    // The worn piece is the raised one now. So is a piece that the game names as not worn when we wear it and hold no
    // other copy at its old level: the game's worn set had not reached us, and a worn set that names a piece no longer
    // held is read by the game as an empty slot at every login.
    const PieceId before = PieceId::Of(raised - levels, suit);
    const bool wornRaised =
        request.iswear() ||
        ledger.Balance(Holding::eEquipment, EquipmentId(raised - levels, suit)) < WornCount(record, before);
    if (wornRaised || !record.isupgradeequiment()) {
        if (wornRaised)
            ReplaceWorn(record, before, PieceId::Of(raised, suit), request.iswear() ? request.wearpos() : -1);
        // A player who has raised a piece is not taught it again on another launch.
        record.set_isupgradeequiment(true);
        Accounts::SaveRecord(call.db, call.account.uuid, record);
    }

    PlaneTcp::RespUpgradeEquipment reply;
    reply.set_itemid(raised);
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    *reply.mutable_goods() = Held(ledger, material);
    return reply;
}

PlaneTcp::RespUpgradePlane UpgradePlane(Call& call, const PlaneTcp::ReqUpgradePlane& request) {
    Ledger& ledger = call.ledger;
    const int64_t plane = request.planeindex();
    const int64_t level = ledger.Balance(Holding::ePlane, plane);
    if (level == 0) throw Refusal(ServerError::eNoSuchThing, "the plane is not owned");
    const int64_t target = level + request.addlevel();
    if (request.addlevel() < 1 || target - 1 > call.tables.RowCount(tables::PlaneUpgrade::kTable)) {
        throw Refusal(ServerError::eLimitReached);
    }
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (record.stage().chapter() < kPlaneUpgradeStage &&
        std::ranges::none_of(kPlanesThatOpenUpgrades,
                             [&](int64_t row) { return ledger.Balance(Holding::ePlane, row) > 0; }))
        throw Refusal(ServerError::eNotUnlocked, "plane upgrades are not open yet");
    // Each level is raised only while it is no higher than the rank level, which the record counts from 0: a plane
    // never passes the rank level shown.
    if (target > int64_t{record.level()} + 1) throw Refusal(ServerError::eNotUnlocked, "the rank is too low");
    const int64_t material = GoodsKey(ItemRow::eMaterialPlane);
    for (int64_t step = level; step < target; ++step) {
        const int row = static_cast<int>(step - 1);
        ledger.Spend(Holding::eGold, 0, call.tables.Read(tables::PlaneUpgrade::Gold, row));
        ledger.Spend(Holding::eGoods, material, call.tables.Read(tables::PlaneUpgrade::Material, row));
    }
    ledger.SetLevel(Holding::ePlane, plane, target);
    ledger.TaskEvent(TaskKind::ePlane, request.addlevel());

    PlaneTcp::RespUpgradePlane reply;
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    *reply.mutable_goods() = Held(ledger, material);
    reply.set_level(static_cast<uint32_t>(target));
    return reply;
}

const Registration kUpgradeEquipment(PlaneTcp::UpgradeEquipment, &UpgradeEquipment);
const Registration kUpgradePlane(PlaneTcp::UpgradePlane, &UpgradePlane);

}  // namespace
}  // namespace backend

/*
 * Turns a row of the drop table into pickups on the field. The row's links are sorted into items
 * and equipment, a count is rolled for both kinds, and every single drop then picks its link anew,
 * so one link can come up several times. Links to other tables are passed over.
 */
#include "battle/enemies/death/EnemyConfirmDropData.h"

#include "battle/bullets/Aim.h"
#include "battle/field/ItemObject.h"
#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Storage.h"
#include "tables/DropPool.h"
#include "tables/Item.h"

namespace {

constexpr int kFirstEquipmentTable = 2;
constexpr int kLastEquipmentTable = 5;

const DataLinkList& OneOf(const std::vector<DataLinkList>& links) {
    // The list must hold at least one link. Both loops below test for that before they call.
    return links[Random::Range(0, static_cast<int>(links.size()))];
}

void Drop(const DataLinkList& link, int amount, Vec2 position) {
    ItemObject::Drop(Storage::CreateBaseItem(link.table, link.row, amount), position);
}

}  // namespace

void EnemyConfirmDropData::DoDropLogic(Vec3 worldPos) const {
    std::vector<DataLinkList> items;
    std::vector<DataLinkList> equipment;
    for (const DataLinkList& link : Links(tables::DropPool::kTable, mLinkGameDataDropListIndex_)) {
        if (link.table == tables::Item::kNumber) items.push_back(link);
        if (link.table >= kFirstEquipmentTable && link.table <= kLastEquipmentTable) equipment.push_back(link);
    }

    int itemCount = Aim::Spread(mItemDropCount_, mItemDropRandomCount_);
    const int equipmentCount = Aim::Spread(mEquipDropCount_, mEquipDropRandomCount_);
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    // A positive limit of the stage caps the items alone. Equipment keeps its rolled count, and a
    // limit of 0 means no cap.
    if (stage && stage->mMaxBossItemDropCount_ > 0) itemCount = std::min(itemCount, stage->mMaxBossItemDropCount_);

    for (int i = 0; i < itemCount && !items.empty(); ++i) {
        const DataLinkList& link = OneOf(items);
        // The upper bound is raised to 1 at least, so a link with the value 0 still asks for a
        // valid range.
        Drop(link, Random::Range(1, std::max(1, link.Value(1))), worldPos);
    }
    for (int i = 0; i < equipmentCount && !equipment.empty(); ++i) Drop(OneOf(equipment), 1, worldPos);
}

REGISTER_CLASS(EnemyConfirmDropData, Component, mLinkGameDataDropListIndex_, mItemDropCount_, mItemDropRandomCount_,
               mEquipDropCount_, mEquipDropRandomCount_);

#include "data/equipment/ArmorGoodData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/MicrochipGoodData.h"
#include "data/equipment/SkillEQGoodData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/equipment/WingmanGoodData.h"
#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "data/rewards/LimitTimeBoxData.h"
#include "data/skills/StageSkill.h"
#include "framework/Prelude.h"
#include "tables/Armor.h"
#include "tables/Cannon.h"
#include "tables/Chip.h"
#include "tables/Crystal.h"
#include "tables/Item.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"
#include "tables/SkillModule.h"
#include "tables/StageSkill.h"
#include "tables/TimedBox.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

/// The records that an archive can hold.
std::shared_ptr<BaseItemData> ConstructStorable(int table) {
    switch (table) {
        case tables::Wingman::kNumber:
            return std::make_shared<WingmanGoodData>();
        case tables::Weapon::kNumber:
            return std::make_shared<WeaponGoodData>();
        case tables::Armor::kNumber:
            return std::make_shared<ArmorGoodData>();
        case tables::Chip::kNumber:
            return std::make_shared<MicrochipGoodData>();
        case tables::SkillModule::kNumber:
            return std::make_shared<SkillEQGoodData>();
        case tables::Item::kNumber:
            return std::make_shared<ItemData>();
        default:
            return nullptr;
    }
}

std::shared_ptr<BaseItemData> Construct(int table, int row) {
    switch (table) {
        case tables::Plane::kNumber:
            return std::make_shared<PlaneItemData>();
        case tables::TimedBox::kNumber:
            return std::make_shared<LimitTimeBoxData>();
        case tables::Pilot::kNumber:
            return std::make_shared<PilotItemData>();
        case tables::Cannon::kNumber:
            return std::make_shared<HomelandCannonData>();
        case tables::Crystal::kNumber:
            return std::make_shared<CrystalData>();
        case tables::StageSkill::kNumber:
            return StageSkill::CreateStageSkill(row);
        default:
            return ConstructStorable(table);
    }
}

}  // namespace

std::shared_ptr<BaseItemData> BaseItemData::Create(int typeIndex, int dataIndex, ClassTest isWanted) {
    try {
        const auto record = Construct(typeIndex, dataIndex);
        if (!record || !isWanted(*record)) return nullptr;
        record->Init(typeIndex, dataIndex);
        return record;
    } catch (const std::exception&) {
        Log::Warning("CreateBaseItem Error typeIndex {0} dataIndex {1}", typeIndex, dataIndex);
        return nullptr;
    }
}

std::shared_ptr<BaseItemData> BaseItemData::Restore(const Json& obj, ClassTest isWanted) {
    const auto type = json::Int(obj, "BaseItemType");
    const auto table = json::Int(obj, "DataTypeIndex");
    const auto row = json::Int(obj, "DataIndex");
    const auto count = json::Int(obj, "Count");
    if (!type || !table || !row || !count) return nullptr;

    const auto record = ConstructStorable(*table);
    if (!record) Log::Info("Load EquipmentData error {0} {1}", *table, *row);
    if (!record || !isWanted(*record)) {
        throw std::invalid_argument(fmt::format("row {} of table {} cannot be restored here", *row, *table));
    }
    record->mBaseItemType_ = static_cast<BaseItemType>(*type);
    record->mDataTypeIndex_ = *table;
    record->mDataIndex_ = *row;
    record->LoadBy(obj);
    // Last, as Init resets it.
    record->mCount_ = *count;
    return record;
}

/*
 * Chooses the tile view for a record and holds the pool steps that the views share. CreateItemShow
 * goes by the record's kind to a concrete view's factory; those for plain items, crystals and
 * cannons come back to FromPool for a node and then fill it. ForgetInPool ends that cycle for a
 * view that is destroyed.
 */
#include "ui/widgets/items/ItemShow.h"
#include "ui/widgets/items/ItemLook.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/LevelledItem.h"

// The casts check the class behind the kind: a record marked eCrystal that is no CrystalData
// becomes null, and the crystal factory answers null with null.
Handle<ItemShow> ItemShow::CreateItemShow(const std::shared_ptr<BaseItemData>& record) {
    if (!record) return nullptr;
    switch (record->mBaseItemType_) {
        case BaseItemType::eItem:
            return ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(record));
        case BaseItemType::eEquipment:
            return ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(record));
        case BaseItemType::eCrystal:
            return ItemCrystal::CreateCrystalFromPool(std::dynamic_pointer_cast<CrystalData>(record));
        case BaseItemType::eCannon:
            return ItemCannon::CreateCannonFromPool(std::dynamic_pointer_cast<HomelandCannonData>(record));
        default:
            return nullptr;
    }
}

void ItemShow::Place() {
    ItemLook::PlaceAtCentre(GetNode());
}

Handle<Node> ItemShow::FromPool(std::string_view templateName) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(templateName);
    const auto pool = PoolManager::GetInstance();
    return source && pool ? pool->GetPoolObject(source, true) : nullptr;
}

Handle<Node> ItemShow::FromPool(int templateIndex) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(templateIndex);
    const auto pool = PoolManager::GetInstance();
    return source && pool ? pool->GetPoolObject(source, true) : nullptr;
}

// Called while a view is being destroyed, when the pool may be gone or no longer valid; then there
// is nothing to take the view out of.
void ItemShow::ForgetInPool() {
    const auto pool = PoolManager::GetInstance();
    if (pool && pool->IsVaild()) pool->UnStoreObject(GetNode());
}

REGISTER_CLASS(ItemShow, Component);

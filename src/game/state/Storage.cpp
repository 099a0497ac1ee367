#include "game/state/Storage.h"

#include "data/items/ItemData.h"

std::shared_ptr<BaseItemData> Storage::CreateBaseItem(int table, int row, int count) {
    using enum BaseItemType;
    const auto goods = row < 0 ? nullptr : BaseItemData::CreateBaseItem(table, row);
    if (!goods || goods->mBaseItemType_ == eCannon) return nullptr;
    const BaseItemType kind = goods->mBaseItemType_;
    if (kind == eItem || kind == eEquipment || kind == eCrystal) goods->mCount_ = count;
    return goods;
}

std::shared_ptr<ItemData> Storage::GetStorageItemByType(ItemType type) const {
    const auto* stored = mAllItemsDic_.TryGet(static_cast<int>(type));
    return stored ? *stored : ItemData::Create(type, 0);
}

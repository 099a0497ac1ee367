#include "game/state/Storage.h"

#include "data/items/ItemData.h"

std::shared_ptr<ItemData> Storage::GetStorageItemByType(ItemType type) const {
    const auto* stored = mAllItemsDic_.TryGet(static_cast<int>(type));
    return stored ? *stored : ItemData::Create(type, 0);
}

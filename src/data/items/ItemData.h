#pragma once

#include <vector>

#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "data/rules/QualityType.h"

using ItemList = std::vector<std::shared_ptr<BaseItemData>>;

/// A stack of a currency, material, key, ticket or the like. A random item stands for goods that are rolled when it is
/// granted.
class ItemData final : public BaseItemData {
public:
    enum RandomKind { eNotRandom = -1, eRandomEquipment, eRandomMaterial };

    /// Null when the table has no such row.
    static std::shared_ptr<ItemData> Create(ItemType type, int count);
    static auto CreateRandomUpgradeMaterialItem(int count) { return Create(ItemType::eRandMaterial, count); }
    static auto CreateRandomPilotMaterialItem(int count) { return Create(ItemType::eRandMaterialPilot, count); }
    static auto CreateGoldItem(int count) { return Create(ItemType::eGold, count); }
    static auto CreateDiamondItem(int count) { return Create(ItemType::eDiamond, count); }
    static auto CreateStaminaItem(int count) { return Create(ItemType::ePower, count); }

    void Init(int typeIndex, int dataIndex) override;
    /// The same row and the same count.
    bool IsSameItem(const ItemData& other) const;

    /// Random crystals, cannons and homeland materials are rolled elsewhere, and are not random here.
    RandomKind RandomItemType() const;
    bool IsRandomItem() const override { return RandomItemType() != eNotRandom; }

    /// Rolls the whole count, into the same list every time. An item that is not random gives a copy of itself.
    std::shared_ptr<ItemList> GetRandomList();
    /// The same, but leaves the lists that were handed out before as they are.
    std::shared_ptr<ItemList> GetNewRandomList();
    /// Rolls one candidate and remembers it.
    std::shared_ptr<BaseItemData> GetRandomItem(bool forceRefresh) override;
    /// Rolls each unit of eRandMaterial by itself; nothing for any other item.
    std::optional<ItemList> GetRandomItems() const;

    QualityType mQualityType_{};
    /// Set by the server, such as to the end of a discount.
    int64_t mTimestamp_ = 0;
    ItemType mItemType_{};

private:
    std::shared_ptr<BaseItemData> RollOne() const;

    /// Once rolled; null inside when the roll gave the item itself, which must not own itself.
    std::optional<std::shared_ptr<BaseItemData>> mRandomItem_;
    std::shared_ptr<ItemList> mRandomList_;
};

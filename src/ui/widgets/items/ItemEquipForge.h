#pragma once

#include "ui/widgets/items/ForgeEquipView.h"

class BaseEquipmentData;

/// A piece of equipment in the forge's and the recast's slots, from its pool. Three copies that can be fused together
/// are marked.
class ItemEquipForge final : public ForgeEquipView {
public:
    /// From the template "Item_EquipForge". A null record is an empty slot.
    static Handle<ItemEquipForge> CreateItemEquipFromPool(const std::shared_ptr<BaseEquipmentData>& record, int count);

    /// `sameCount` is how many same pieces the bag holds, or -1 for a view in a chosen slot.
    void InitWithData(const std::shared_ptr<BaseEquipmentData>& record, int sameCount);
    void SetClickEnable(bool tag);
    void PoolStore();

private:
    void OnStart() override;
};

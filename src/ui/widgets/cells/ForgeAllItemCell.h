#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
class ItemEquip;

/// One row of the forge-all window: three like pieces, what they fuse into, and whether to fuse them. The choice is
/// kept in ListSelections, since the rows are recycled.
class ForgeAllItemCell final : public RecycleScrollerCell {
public:
    using Triple = std::vector<std::shared_ptr<BaseEquipmentData>>;
    /// Three sources, then the goal.
    static constexpr int kSources = 3;

    void SetData(const std::shared_ptr<Triple>& triple, const std::shared_ptr<BaseEquipmentData>& goal, int index);
    void InitUI();

    std::vector<Handle<Node>> mEquipPosList;
    Handle<Toggle> mSelBtn;

private:
    void OnStart() override;
    void OnDestroy() override;
    /// The view under the position, made on the first draw and refilled after.
    void Show(Handle<ItemEquip>& view, const std::shared_ptr<BaseEquipmentData>& piece, int position);
    bool Selected() const;

    int mIndex = 0;
    std::shared_ptr<Triple> mForgeDataList;
    std::shared_ptr<BaseEquipmentData> mGoalEquipData;
    std::vector<Handle<ItemEquip>> mEquipItemList = std::vector<Handle<ItemEquip>>(kSources);
    Handle<ItemEquip> mGoldEquipItem;
    bool isStart = false;
};

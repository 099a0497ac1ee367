#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
class CrystalData;
class ItemCrystal;
class ItemEquip;

/// A row of a fuse-all window: what is fused, what it becomes, and whether to fuse it. The choice is kept in
/// ListSelections by the row's index, since the rows are recycled.
class FuseAllRow : public RecycleScrollerCell {
public:
    /// Three sources, then the goal.
    static constexpr int kSources = 3;

    virtual void InitUI() = 0;

    std::vector<Handle<Node>> mPosList;
    Handle<Toggle> mSelBtn;

protected:
    void OnStart() override;
    bool Selected() const;
    void ShowSelected();
    /// Under that place at local position 0, with no click: a view made on the first draw, refilled after.
    template <class View, class Record>
    void Show(Handle<View>& view, const std::shared_ptr<Record>& record, int position);

    int mIndex = 0;
    bool isStart = false;
};

/// A row of the forge-all window: three like pieces and what they fuse into.
class ForgeAllItemCell final : public FuseAllRow {
public:
    using Triple = std::vector<std::shared_ptr<BaseEquipmentData>>;

    void SetData(const std::shared_ptr<Triple>& triple, const std::shared_ptr<BaseEquipmentData>& goal, int index);
    void InitUI() override;

private:
    void OnDestroy() override;

    std::shared_ptr<Triple> mForgeDataList;
    std::shared_ptr<BaseEquipmentData> mGoalEquipData;
    std::vector<Handle<ItemEquip>> mEquipItemList = std::vector<Handle<ItemEquip>>(kSources);
    Handle<ItemEquip> mGoldEquipItem;
};

/// A row of the crystal cores' fuse-all: three of one crystal and the one they become.
class CrystalForgeAllCell final : public FuseAllRow {
public:
    void SetData(const std::shared_ptr<CrystalData>& data, const std::shared_ptr<CrystalData>& goal, int index);
    void InitUI() override;

private:
    void OnDestroy() override;

    std::shared_ptr<CrystalData> mData;
    std::shared_ptr<CrystalData> mGoal;
    /// The three sources, then the goal.
    std::vector<Handle<ItemCrystal>> mCrystalItemList = std::vector<Handle<ItemCrystal>>(kSources + 1);
};

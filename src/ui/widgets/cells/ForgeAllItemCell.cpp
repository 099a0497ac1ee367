/*
 * Draws the rows of the fuse-all windows, three sources and their goal, and ties each row's toggle
 * to a tag list shared through ListSelections. SetData keeps a row's records and index but draws
 * only once OnStart has run; before that, the first draw is left to OnStart. InitUI hands the
 * records to Show, which takes a view from a pool once and refills it later, and OnDestroy gives
 * the views back. The toggle writes the tag at the row's current index, and a UI message makes the
 * rows read it again.
 */
#include "ui/widgets/cells/ForgeAllItemCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ListSelections.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/LevelledItem.h"

namespace {

// Show picks an overload by its record's type. Both must be declared above it: lookup by argument
// type does not search an unnamed namespace.
Handle<ItemEquip> NewView(const std::shared_ptr<BaseEquipmentData>& piece) {
    return ItemEquip::CreateItemEquipFromPool(piece);
}

Handle<ItemCrystal> NewView(const std::shared_ptr<CrystalData>& crystal) {
    return ItemCrystal::CreateCrystalFromPool(crystal);
}

}  // namespace

bool FuseAllRow::Selected() const {
    const auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
    return mIndex >= 0 && mIndex < static_cast<int>(tags.size()) && tags[mIndex];
}

void FuseAllRow::ShowSelected() {
    if (mSelBtn) mSelBtn->SetOnSilently(Selected());
}

void FuseAllRow::OnStart() {
    isStart = true;
    if (mSelBtn) {
        mSelBtn->OnValueChanged.Add(this, [this](bool on) {
            auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
            // mIndex is read at the time of the change, so a row recycled from index 2 to 9 writes
            // tag 9.
            if (mIndex >= 0 && mIndex < static_cast<int>(tags.size())) tags[mIndex] = on;
            UI_Manager::Refresh("RefreshForgeBtn_Confirm");
        });
    }
    UI_Manager::Listen(this, "RefreshForgeItemCellToggle", [this] { ShowSelected(); });
    InitUI();
}

template <class View, class Record>
void FuseAllRow::Show(Handle<View>& view, const std::shared_ptr<Record>& record, int position) {
    if (!record || position >= static_cast<int>(mPosList.size())) return;
    if (!view) {
        view = NewView(record);
        // With no view the handle stays empty, and the next draw tries again.
        if (!view) return;
        view->GetNode().SetParent(mPosList[position], Keep::eLocal);
        view->GetNode().SetLocalPosition(Vec3(0.f));
    } else {
        view->InitWithData(record);
    }
    view->SetClickEnable(false);
}

void ForgeAllItemCell::SetData(const std::shared_ptr<Triple>& triple, const std::shared_ptr<BaseEquipmentData>& goal,
                               int index) {
    mForgeDataList = triple;
    mGoalEquipData = goal;
    mIndex = index;
    if (isStart) InitUI();
}

void ForgeAllItemCell::InitUI() {
    ShowSelected();
    if (!mForgeDataList || mForgeDataList->size() != kSources) return;
    for (int k = 0; k < kSources; ++k) Show(mEquipItemList[k], (*mForgeDataList)[k], k);
    // The goal takes place 3, so mPosList needs four entries; with three, Show skips it.
    Show(mGoldEquipItem, mGoalEquipData, kSources);
}

void ForgeAllItemCell::OnDestroy() {
    for (const auto& view : mEquipItemList)
        if (view) view->PoolStore();
    if (mGoldEquipItem) mGoldEquipItem->PoolStore();
}

void CrystalForgeAllCell::SetData(const std::shared_ptr<CrystalData>& data, const std::shared_ptr<CrystalData>& goal,
                                  int index) {
    mData = data;
    mGoal = goal;
    mIndex = index;
    if (isStart) InitUI();
}

void CrystalForgeAllCell::InitUI() {
    ShowSelected();
    if (!mData) return;
    // One record fills three places, each with a view of its own, since a node has one parent.
    for (int k = 0; k < kSources; ++k) Show(mCrystalItemList[k], mData, k);
    Show(mCrystalItemList[kSources], mGoal, kSources);
    for (const auto& view : mCrystalItemList)
        if (view) view->HideCountText(true);
}

void CrystalForgeAllCell::OnDestroy() {
    for (const auto& view : mCrystalItemList)
        if (view) view->PoolStore();
}

REGISTER_CLASS(FuseAllRow, RecycleScrollerCell, mPosList, mSelBtn);
REGISTER_CLASS(ForgeAllItemCell, FuseAllRow);
REGISTER_CLASS(CrystalForgeAllCell, FuseAllRow);

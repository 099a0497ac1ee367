#include "ui/widgets/cells/ForgeAllItemCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ListSelections.h"
#include "ui/widgets/items/ItemEquip.h"

void ForgeAllItemCell::SetData(const std::shared_ptr<Triple>& triple, const std::shared_ptr<BaseEquipmentData>& goal,
                               int index) {
    mForgeDataList = triple;
    mGoalEquipData = goal;
    mIndex = index;
    if (isStart) InitUI();
}

bool ForgeAllItemCell::Selected() const {
    const auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
    return mIndex >= 0 && mIndex < static_cast<int>(tags.size()) && tags[mIndex];
}

void ForgeAllItemCell::OnStart() {
    isStart = true;
    if (mSelBtn) {
        mSelBtn->OnValueChanged.Add(this, [this](bool on) {
            auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
            if (mIndex >= 0 && mIndex < static_cast<int>(tags.size())) tags[mIndex] = on;
            UI_Manager::Refresh("RefreshForgeBtn_Confirm");
        });
    }
    UI_Manager::Listen(this, "RefreshForgeItemCellToggle", [this] {
        if (mSelBtn) mSelBtn->SetOnSilently(Selected());
    });
    InitUI();
}

void ForgeAllItemCell::InitUI() {
    if (mSelBtn) mSelBtn->SetOnSilently(Selected());
    if (!mForgeDataList || mForgeDataList->size() != kSources) return;
    for (int k = 0; k < kSources; ++k) Show(mEquipItemList[k], (*mForgeDataList)[k], k);
    Show(mGoldEquipItem, mGoalEquipData, kSources);
}

void ForgeAllItemCell::Show(Handle<ItemEquip>& view, const std::shared_ptr<BaseEquipmentData>& piece, int position) {
    if (!piece || position >= static_cast<int>(mEquipPosList.size())) return;
    if (!view) {
        view = ItemEquip::CreateItemEquipFromPool(piece);
        if (!view) return;
        view->GetNode().SetParent(mEquipPosList[position], Keep::eLocal);
        view->GetNode().SetLocalPosition(Vec3(0.f));
    } else {
        view->InitWithData(piece);
    }
    view->SetClickEnable(false);
}

void ForgeAllItemCell::OnDestroy() {
    for (const auto& view : mEquipItemList)
        if (view) view->PoolStore();
    if (mGoldEquipItem) mGoldEquipItem->PoolStore();
}

REGISTER_CLASS(ForgeAllItemCell, RecycleScrollerCell, mEquipPosList, mSelBtn);

/*
 * Fills the row with pooled cells and remembers them in mCells_, so that Clear can give them back.
 * Show clears first, so a second call replaces the row rather than adding to it.
 */
#include "ui/widgets/kit/RewardRow.h"

#include "data/items/BaseItemData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/ItemShow.h"
#include "ui/widgets/items/RecordViews.h"

void RewardRow::Show(const std::vector<std::shared_ptr<BaseItemData>>& rewards, bool clickable) {
    Clear();
    for (const auto& reward : rewards) {
        Handle<ItemShow> cell = ItemShow::CreateItemShow(reward);
        // Planes and pilots borrow an item's cell.
        if (!cell && reward) cell = RecordViews::CreateEquipmentOrItem<ItemNormal>(reward);
        if (!cell) continue;
        // A pooled cell may still have the place and size of its last use, so parent, position,
        // size and clicks are set each time.
        cell->GetNode().SetParent(GetNode(), Keep::eLocal);
        cell->GetNode().SetLocalPosition(Vec3(0.f));
        if (const auto rect = cell->GetComponent<UiRect>()) rect->SetSize(Vec2(mCellSize_));
        cell->SetClickEnable(clickable);
        mCells_.push_back(cell);
    }
}

void RewardRow::Clear() {
    for (const auto& cell : mCells_)
        if (cell) cell->PoolStore();
    mCells_.clear();
}

REGISTER_CLASS(RewardRow, Component, mCellSize_);

/*
 * Works out in each frame how high the cells must be for the shown rows to fill the grid.
 */
#include "ui/widgets/layout/GridFill.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"

void GridFill::OnStart() {
    if (!mGrid_) mGrid_ = GetComponent<engine::GridLayout>();
    // Kept aside before Update writes its own heights into the same cell size.
    if (mGrid_) mLeastHeight_ = mGrid_->CellSize().y;
}

void GridFill::Update() {
    const auto rect = GetComponent<UiRect>();
    if (!mGrid_ || !rect || mColumns_ < 1) return;
    int shown = 0;
    for (const Handle<Node>& child : GetNode().Children())
        if (child->IsActiveSelf()) ++shown;
    if (shown == 0) return;
    // Rounds up: 5 cells in 2 columns make 3 rows. At a height of 620 and a spacing of 10, each
    // row gets (620 - 20) / 3 = 200.
    const int rows = (shown + mColumns_ - 1) / mColumns_;
    const float spacing = mGrid_->Spacing().y * static_cast<float>(rows - 1);
    const float fitted = (rect->Height() - spacing) / static_cast<float>(rows);
    // The upper bound is raised to the lower where needed, as std::clamp requires them in order.
    const float height = std::clamp(fitted, mLeastHeight_, std::max(mLeastHeight_, mMostHeight_));
    const Vec2 cell = mGrid_->CellSize();
    if (cell.y != height) mGrid_->SetCellSize({cell.x, height});
}

REGISTER_CLASS(GridFill, Component, mGrid_, mColumns_, mMostHeight_);

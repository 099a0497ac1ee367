/*
 * Copies the source canvas's sorting layer to the target and offsets its order, once, at the
 * start. If either canvas is missing, nothing changes.
 */
#include "framework/ui/display/UI_CanvasSortingLayerOption.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void UI_CanvasSortingLayerOption::OnStart() {
    if (!mTargetCanvas_) mTargetCanvas_ = GetComponent<Canvas>();
    if (!mTargetCanvas_ || !mSrcCanvas_) return;
    mTargetCanvas_->SetSortingLayer(mSrcCanvas_->SortingLayerName());
    mTargetCanvas_->SetSortingOrder(mSrcCanvas_->SortingOrder() + mChangeValue_);
    if (mSyncUIManagerSortingOrder_) {
        // With a source order of 100 and a change of 1, the target gets 101 and the manager 102.
        UI_Manager::GetInstance()->ResetWindowsSortingOder(mTargetCanvas_->SortingOrder() + 1);
    }
}

REGISTER_CLASS(UI_CanvasSortingLayerOption, Component, mTargetCanvas_, mSrcCanvas_, mChangeValue_,
               mSyncUIManagerSortingOrder_);

/*
 * Feeds a recycled ranking list: the controller answers the scroller's questions about count,
 * height and rows, and each row passes its record on through an event.
 */
#include "ui/widgets/cells/RankShowDataItem.h"

#include "data/profile/RankingShowData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"

// The index must lie within the list, as it is not checked here.
void RankShowDataItem::SetData(const Rows& list, int dataIndex) {
    mData = list[dataIndex];
    mIndex = dataIndex;
    // Fired last, so that listeners already read the new record and index.
    dataChangeAction();
}

void RankListEnhancedScrollController::OnStart() {
    if (scroller) scroller->SetDelegate(this);
}

void RankListEnhancedScrollController::SetData(std::shared_ptr<RankShowDataItem::Rows> list) {
    _data = std::move(list);
    if (scroller) scroller->ReloadData(0.f);
}

float RankListEnhancedScrollController::GetCellViewSize(RecycleScroller&, int) {
    // A height of zero is not kept as final: without a template or its UiRect, the next call
    // measures again.
    if (mViewSize > 0.f || !cellTemplate) return mViewSize;
    if (const auto rect = cellTemplate->GetComponent<UiRect>()) mViewSize = rect->Size().y;
    return mViewSize;
}

Handle<RecycleScrollerCell> RankListEnhancedScrollController::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const Handle<RankShowDataItem> row = list.GetCellView<RankShowDataItem>(cellTemplate.As<RankShowDataItem>());
    row->GetNode().SetName(Format("Cell {0}", dataIndex));
    row->SetData(*_data, dataIndex);
    return row;
}

REGISTER_CLASS(RankShowDataItem, RecycleScrollerCell);
REGISTER_CLASS(RankListEnhancedScrollController, Component, scroller, cellTemplate);
REGISTER_CLASS(HomelandRankListEnhancedScrollController, RankListEnhancedScrollController);

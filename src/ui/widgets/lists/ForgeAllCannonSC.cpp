/*
 * Feeds one row for each group to a recycling list and pairs it by index with an entry of a second
 * list. SetData stores both lists before it reloads, so that no row is filled from a new group and
 * an old yield.
 */
#include "ui/widgets/lists/ForgeAllCannonSC.h"

#include "engine/core/data/Register.h"

void ForgeAllCannonSC::OnStart() {
    if (scroller) scroller->SetDelegate(this);
}

void ForgeAllCannonSC::SetData(std::shared_ptr<Groups> groups, std::shared_ptr<Yields> yields) {
    _data = std::move(groups);
    _data2 = std::move(yields);
    if (scroller) scroller->ReloadData(0.f);
}

// The groups alone set the count: with 3 groups and 5 yields there are 3 rows, and with null
// groups none.
int ForgeAllCannonSC::GetNumberOfCells(RecycleScroller&) {
    return _data ? static_cast<int>(_data->size()) : 0;
}

Handle<RecycleScrollerCell> ForgeAllCannonSC::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const Handle<ForgeAll_Item_ForgeSAComponent> row =
        list.GetCellView<ForgeAll_Item_ForgeSAComponent>(cellTemplate.As<ForgeAll_Item_ForgeSAComponent>());
    row->GetNode().SetName(Format("Cell_{0}", dataIndex));
    const auto index = static_cast<size_t>(dataIndex);
    // A yield list shorter than the groups leaves the row without its yield.
    row->SetData((*_data)[index], _data2 && index < _data2->size() ? (*_data2)[index] : nullptr, dataIndex);
    return row;
}

REGISTER_CLASS(ForgeAllCannonSC, Component, scroller, cellTemplate);

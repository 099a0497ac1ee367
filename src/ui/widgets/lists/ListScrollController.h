#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"

/// The common shape of the list data sources: one record to a cell, from one template. The window's own list is kept,
/// not copied, so a window that changes it calls SetData again to redraw. A cell takes its record with SetData, and
/// draws at once if it has started, else when it starts.
template <class Record, class Cell>
class ListScrollController : public Component, public IRecycleScrollerDelegate {
public:
    using Records = std::vector<std::shared_ptr<Record>>;

    void SetData(std::shared_ptr<Records> list) {
        _data = std::move(list);
        if (scroller) scroller->ReloadData(0.f);
    }
    const std::shared_ptr<Records>& GetData() const { return _data; }
    int GetNumberOfCells(RecycleScroller&) override { return _data ? static_cast<int>(_data->size()) : 0; }
    float GetCellViewSize(RecycleScroller&, int) override { return CellSize(); }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override {
        const Handle<Cell> cell = list.GetCellView<Cell>(cellTemplate.template As<Cell>());
        cell->GetNode().SetName(Format("Cell_{0}", dataIndex));
        Fill(*cell, dataIndex);
        return cell;
    }

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;

protected:
    void OnStart() override {
        if (scroller) scroller->SetDelegate(this);
    }
    /// Along the list, in its units.
    virtual float CellSize() { return 200.f; }
    /// A cell whose SetData takes more than the record says how in its own source.
    virtual void Fill(Cell& cell, int dataIndex) {
        if constexpr (requires { cell.SetData((*_data)[dataIndex]); }) cell.SetData((*_data)[dataIndex]);
    }

    std::shared_ptr<Records> _data;
};

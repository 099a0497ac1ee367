#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"

/// The common shape of the grid data sources: each list cell is a row of `numberOfCellsPerRow` records, taken from the
/// window's own list, which is kept and not copied. A window that changes the list calls SetData again, which takes the
/// list back to its start.
template <class Record, class Row>
class GridScrollController : public Component, public IRecycleScrollerDelegate {
public:
    using Records = std::vector<std::shared_ptr<Record>>;

    void SetData(std::shared_ptr<Records> list) {
        _data = std::move(list);
        if (scroller) scroller->ReloadData(0.f);
    }
    const std::shared_ptr<Records>& GetData() const { return _data; }
    int GetNumberOfCells(RecycleScroller& list) override {
        if (!_data || numberOfCellsPerRow <= 0) return 0;
        const int rows =
            static_cast<int>(std::ceil(static_cast<float>(_data->size()) / static_cast<float>(numberOfCellsPerRow)));
        // A bag's grid runs on with empty rows to its view's foot, so that a few pieces stand in a bag with room.
        if (!fillsView || rows == 0 || mRowSize_ <= 0.f) return rows;
        return std::max(rows, static_cast<int>(std::floor(list.RoomForRows() / mRowSize_)));
    }
    float GetCellViewSize(RecycleScroller&, int) override { return mRowSize_; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override {
        const Handle<Row> row = list.GetCellView<Row>(cellTemplate.template As<Row>());
        const int start = dataIndex * numberOfCellsPerRow;
        // The last row keeps its full range in its name, even when fewer records remain.
        row->GetNode().SetName(Format("{0}{1} to {2}", mPrefix_, start, start + numberOfCellsPerRow - 1));
        Fill(*row, start);
        return row;
    }

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;
    int numberOfCellsPerRow;
    /// Whether a list shorter than its view is drawn on with empty rows down to the view's foot; the row template
    /// then shows each place past the records as an empty cell.
    bool fillsView = false;

protected:
    /// The row size is along the list, in its units.
    GridScrollController(int perRow, float rowSize, std::string prefix = "Cell ")
        : numberOfCellsPerRow(perRow), mRowSize_(rowSize), mPrefix_(std::move(prefix)) {}

    void OnStart() override {
        if (scroller) scroller->SetDelegate(this);
    }
    virtual void Fill(Row& row, int start) = 0;

    std::shared_ptr<Records> _data;

private:
    float mRowSize_;
    std::string mPrefix_;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"
#include "ui/widgets/cells/HomelandRowCells.h"

/// A grid of the home base's layout in a recycling list: each list cell is a row that holds a fixed number of item
/// cells. The window's own list is kept, not copied.
template <class Record, class Row, int kPerRow>
class HomelandGridSource : public Component, public IRecycleScrollerDelegate {
public:
    using Records = std::vector<std::shared_ptr<Record>>;
    static constexpr int numberOfCellsPerRow = kPerRow;
    /// Every row is this tall.
    static constexpr float kRowSize = 130.f;

    void SetData(std::shared_ptr<Records> list) {
        _data = std::move(list);
        if (scroller) scroller->ReloadData(0.f);
    }
    int GetNumberOfCells(RecycleScroller&) override {
        return _data ? (static_cast<int>(_data->size()) + kPerRow - 1) / kPerRow : 0;
    }
    float GetCellViewSize(RecycleScroller&, int) override { return kRowSize; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override {
        const Handle<Row> row = list.GetCellView<Row>(cellTemplate.template As<Row>());
        const int start = dataIndex * kPerRow;
        // The last row keeps its full range in its name, even when fewer records remain.
        row->GetNode().SetName(Format("Cell {0} to {1}", start, start + kPerRow - 1));
        row->SetData(*_data, start);
        return row;
    }

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;

protected:
    void OnStart() override {
        if (scroller) scroller->SetDelegate(this);
    }

    std::shared_ptr<Records> _data;
};

class EnhancedScrollController_HomePlatform final
    : public HomelandGridSource<HL_PlatformData, ItemRow_HomePlatform, 2> {};
class EnhancedScrollController_HomeCannon final : public HomelandGridSource<HL_CannonData, ItemRow_HomeCannon, 5> {};
class EnhancedScrollController_HomeBoss final : public HomelandGridSource<HL_BossData, ItemRow_HomeBoss, 4> {};

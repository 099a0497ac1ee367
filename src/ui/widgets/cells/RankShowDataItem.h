#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"

struct RankingShowData;

/// A row of a ranking board. It only holds its record; the views beside it draw it when dataChangeAction fires.
class RankShowDataItem final : public RecycleScrollerCell {
public:
    using Rows = std::vector<std::shared_ptr<RankingShowData>>;

    void SetData(const Rows& list, int dataIndex);
    const std::shared_ptr<RankingShowData>& Data() const { return mData; }
    int Index() const { return mIndex; }

    Event<> dataChangeAction;

private:
    int mIndex = 0;
    std::shared_ptr<RankingShowData> mData;
};

/// A ranking board: rows named "Cell " and their place, as tall as their template.
class RankListEnhancedScrollController : public Component, public IRecycleScrollerDelegate {
public:
    void SetData(std::shared_ptr<RankShowDataItem::Rows> list);
    int GetNumberOfCells(RecycleScroller&) override { return _data ? static_cast<int>(_data->size()) : 0; }
    float GetCellViewSize(RecycleScroller& scroller, int dataIndex) override;
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int dataIndex, int cellIndex) override;

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;

private:
    void OnStart() override;

    std::shared_ptr<RankShowDataItem::Rows> _data;
    /// Measured once from the template.
    float mViewSize = 0.f;
};

class HomelandRankListEnhancedScrollController final : public RankListEnhancedScrollController {};

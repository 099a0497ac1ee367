#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"

class StageAward;

/// Feeds a recycling list of campaign awards. The window's own list is kept, not copied: change it, then call SetData
/// again to redraw. Separator rows (a negative stage) come first in the test, then announcements (a lock index).
class AchievementScrollController final : public Component, public IRecycleScrollerDelegate {
public:
    using Awards = std::vector<std::shared_ptr<StageAward>>;

    void SetData(std::shared_ptr<Awards> list);
    int GetNumberOfCells(RecycleScroller& scroller) override;
    float GetCellViewSize(RecycleScroller& scroller, int dataIndex) override;
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int dataIndex, int cellIndex) override;

private:
    friend Reflect<AchievementScrollController>;

    void OnStart() override;

    std::shared_ptr<Awards> _data;
    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> difctCellTemplate;
    Handle<RecycleScrollerCell> taskCellTemplate;
    Handle<RecycleScrollerCell> lockCellTemplate;
};

/// The same for the honour road, which has no separator rows.
class AchievementScrollControllerNew final : public Component, public IRecycleScrollerDelegate {
public:
    using Awards = AchievementScrollController::Awards;

    void SetData(std::shared_ptr<Awards> list);
    int GetNumberOfCells(RecycleScroller& scroller) override;
    float GetCellViewSize(RecycleScroller& scroller, int dataIndex) override;
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int dataIndex, int cellIndex) override;

private:
    friend Reflect<AchievementScrollControllerNew>;

    void OnStart() override;

    std::shared_ptr<Awards> _data;
    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> taskCellTemplate;
    Handle<RecycleScrollerCell> lockCellTemplate;
};

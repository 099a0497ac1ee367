#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"

namespace engine {

class RecycleScroller;
class ScrollView;

/// The component that tells a RecycleScroller what its rows are.
class IRecycleScrollerDelegate {
public:
    virtual int GetNumberOfCells(RecycleScroller& scroller) = 0;
    /// Along the direction of scrolling.
    virtual float GetCellViewSize(RecycleScroller& scroller, int dataIndex) = 0;
    /// Takes a cell from RecycleScroller::GetCellView and fills it. The two indices are the same.
    virtual Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int dataIndex, int cellIndex) = 0;

protected:
    ~IRecycleScrollerDelegate() = default;
};

/// Where a jump puts its row, and how it gets there.
struct RowJump {
    /// The point of the view, and the point of the row, that come to meet: 0 is the start and 1 the end.
    float scrollerOffset = 0.f;
    float cellOffset = 0.f;
    /// Counts the gaps on both sides as part of the row.
    bool useSpacing = true;
    /// Real time; 0 jumps at once.
    float seconds = 0.f;
    Ease ease = Ease::eOutQuad;
    /// Not called if a touch, a reload or another jump cuts this one short.
    std::function<void()> onComplete;
};

/// A list of any length that has cells only for the rows in view. It drives the ScrollView on its node, which it adds
/// if there is none, and runs from the top down or from left to right as that does.
class RecycleScroller final : public Widget, public DragHandler {
public:
    /// The list reloads in its next update.
    template <class Source>
    void SetDelegate(Source* source) {
        mDelegate_ = source;
        mDelegateOwner_ = source;
        mReloadDue_ = true;
    }

    /// Asks for all rows again, and scrolls to that fraction of the way from the start.
    void ReloadData(float scrollPositionFactor = 0.f);

    /// For the delegate: an active cell that was made from the template, already sized and placed for the row.
    template <std::derived_from<RecycleScrollerCell> Cell>
    Handle<Cell> GetCellView(const Handle<Cell>& cellTemplate) {
        return TakeCell(*cellTemplate).template As<Cell>();
    }

    int NumberOfCells() const { return static_cast<int>(mRows_.size()); }
    /// The first and the last row in view; 0 and -1 when there are none.
    int StartDataIndex() const { return mFirstShown_; }
    int EndDataIndex() const { return mFirstShown_ + static_cast<int>(mShown_.size()) - 1; }
    /// Empty for a row that is out of view.
    Handle<RecycleScrollerCell> GetCellViewAtDataIndex(int dataIndex) const;

    /// How far the view is from the start of the list, and how far it can be.
    float ScrollPosition() const;
    float ScrollRange() const;
    void SetScrollPosition(float position);
    /// An index beyond an end means that end.
    void JumpToDataIndex(int dataIndex, RowJump jump = {});

    ScrollView& GetScrollView() const;
    /// The length along the list that its view leaves for rows: the view less the padding at both ends.
    float RoomForRows() const;

    void OnDragPossible(const PointerEvent&) override { mJump_.Kill(); }

private:
    friend Reflect<RecycleScroller>;

    /// Distances from the start of the list.
    struct Span {
        float start, end;
    };

    void OnCreate() override;
    void Update() override;

    UiAxis ScrollAxis() const;
    float ViewLength() const;
    void MeasureRows();
    /// With `fitRows`, makes the list as long as its rows, between `leastLength` and the length that its rectangle was
    /// given, by moving its far end (the bottom, or the right).
    void FitToRows(float rowsLength);
    void MoveTo(float position);
    void ShowRowsInView();
    Handle<RecycleScrollerCell> FillRow(int dataIndex);
    Handle<RecycleScrollerCell> TakeCell(RecycleScrollerCell& cellTemplate);
    void Place(RecycleScrollerCell& cell, int dataIndex) const;
    /// Among the spare cells, still switched on until SetAsideSpares, so that the rows filled meanwhile take it
    /// again as it is.
    void Recycle(Handle<RecycleScrollerCell> cell);
    /// Switches off the spare cells that the rows in view did not take.
    void SetAsideSpares();
    static void SetAside(RecycleScrollerCell& cell);
    void RecycleAll();

    float mSpacing_ = 0.f;
    Insets mPadding_;
    /// A short list gives up the length that its rows leave empty, so that its well does not run on below them.
    bool mFitRows_ = false;
    float mLeastLength_ = 0.f;
    /// The rectangle's offsets as it was given them, the longest that the list may be.
    std::optional<std::pair<Vec2, Vec2>> mFullOffsets_;

    IRecycleScrollerDelegate* mDelegate_ = nullptr;
    /// The same object, to know whether it still lives.
    Handle<Component> mDelegateOwner_;
    bool mReloadDue_ = false;
    std::vector<Span> mRows_;
    int mFirstShown_ = 0;
    std::deque<Handle<RecycleScrollerCell>> mShown_;
    std::vector<Handle<RecycleScrollerCell>> mSpare_;
    /// While this is set, cells run their own code, and what that asks of the list waits for the next update.
    bool mChangingCells_ = false;
    int mRowBeingFilled_ = 0;
    Tween mJump_;
};

}  // namespace engine

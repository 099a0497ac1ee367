/*
 * Keeps cells only for the rows in view and reuses them as the list scrolls. MeasureRows turns the
 * delegate's sizes into spans sorted by position, and ShowRowsInView searches these for the
 * visible range. Rows that leave put their cells into mSpare_; FillRow asks the delegate for each
 * new row, and the delegate comes back through GetCellView to TakeCell, which picks a spare or
 * makes a copy. mShown_ holds one entry per visible row, starting at mFirstShown_. mChangingCells_
 * guards these containers while cell code runs.
 */
#include "engine/ui/scroll/RecycleScroller.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/ui/scroll/ScrollView.h"

namespace engine {

void RecycleScroller::ReloadData(float scrollPositionFactor) {
    // Called from a cell's own code, this only leaves a note for Update, which then reloads with a
    // factor of 0.
    mReloadDue_ = mChangingCells_;
    if (mReloadDue_) return;
    // The order matters: the shown cells belong to the old spans, and ScrollRange needs the new
    // content length. The last call switches off the cells when the delegate is gone, as
    // ShowRowsInView then returns early.
    RecycleAll();
    MeasureRows();
    SetScrollPosition(scrollPositionFactor * ScrollRange());
    SetAsideSpares();
}

Handle<RecycleScrollerCell> RecycleScroller::GetCellViewAtDataIndex(int dataIndex) const {
    return dataIndex >= StartDataIndex() && dataIndex <= EndDataIndex() ? mShown_[dataIndex - mFirstShown_] : nullptr;
}

float RecycleScroller::ScrollPosition() const {
    const Vec2 position = GetScrollView().Content().AnchoredPosition();
    return ScrollAxis() == eAxisX ? -position.x : position.y;
}

float RecycleScroller::ScrollRange() const {
    return std::max(0.f, GetScrollView().Content().Size()[ScrollAxis()] - ViewLength());
}

void RecycleScroller::SetScrollPosition(float position) {
    // A running jump would otherwise move the list away again in its next step. The jump itself
    // uses MoveTo, which does not kill it.
    mJump_.Kill();
    MoveTo(Clamp(position, 0.f, ScrollRange()));
}

void RecycleScroller::JumpToDataIndex(int dataIndex, RowJump jump) {
    if (mReloadDue_) ReloadData();
    float goal = 0.f;
    if (!mRows_.empty()) {
        const Span row = mRows_[Clamp(dataIndex, 0, NumberOfCells() - 1)];
        const float gap = jump.useSpacing ? mSpacing_ : 0.f;
        // To centre a row from 200 to 300 with spacing 10 in a view of 400, both offsets are 0.5:
        // the middle of 190 to 310 is 250, less 200 gives a goal of 50.
        goal = LerpUnclamped(row.start - gap, row.end + gap, jump.cellOffset) - jump.scrollerOffset * ViewLength();
    }
    if (jump.seconds <= 0.f) {
        SetScrollPosition(goal);
        if (jump.onComplete) jump.onComplete();
        return;
    }
    mJump_.Kill();
    mJump_ = Tween(this)
                 .Value(ScrollPosition(), Clamp(goal, 0.f, ScrollRange()), jump.seconds,
                        [this](float position) { MoveTo(position); })
                 .SetEase(jump.ease)
                 .RealTime();
    if (jump.onComplete) mJump_.OnComplete(std::move(jump.onComplete));
}

ScrollView& RecycleScroller::GetScrollView() const {
    return *GetNode().GetOrAddComponent<ScrollView>();
}

void RecycleScroller::OnCreate() {
    Widget::OnCreate();
    GetScrollView().OnValueChanged.Add(this, [this](Vec2) { ShowRowsInView(); });
}

void RecycleScroller::Update() {
    if (mReloadDue_) ReloadData();
}

UiAxis RecycleScroller::ScrollAxis() const {
    return GetScrollView().Scrolls(eAxisX) ? eAxisX : eAxisY;
}

float RecycleScroller::ViewLength() const {
    return GetScrollView().Viewport().Size()[ScrollAxis()];
}

float RecycleScroller::RoomForRows() const {
    const float padding = ScrollAxis() == eAxisX ? mPadding_.left + mPadding_.right : mPadding_.top + mPadding_.bottom;
    return ViewLength() - padding;
}

void RecycleScroller::MeasureRows() {
    const bool across = ScrollAxis() == eAxisX;
    // The raw delegate pointer is followed only while its owner lives; otherwise the list counts
    // as empty.
    const int count = mDelegateOwner_ ? mDelegate_->GetNumberOfCells(*this) : 0;
    mRows_.clear();
    // Summed in double precision, so that the ten-thousandth row is as exact as a float can be.
    double position = across ? mPadding_.left : mPadding_.top;
    for (int i = 0; i < count; ++i) {
        // Spacing goes between rows only. With padding 10 at both ends, spacing 5 and two rows of
        // 50, the spans are 10 to 60 and 65 to 115, and the length is 125.
        if (i > 0) position += mSpacing_;
        const double start = std::exchange(position, position + mDelegate_->GetCellViewSize(*this, i));
        mRows_.push_back({static_cast<float>(start), static_cast<float>(position)});
    }
    const float length = static_cast<float>(position) + (across ? mPadding_.right : mPadding_.bottom);
    FitToRows(length);

    UiRect& content = GetScrollView().Content();
    content.SetAnchors(Anchors::Parse(across ? "left-stretch" : "top-stretch"));
    content.SetPivot(content.GetAnchors().Middle());
    content.SetSizeDelta(across ? Vec2(length, 0.f) : Vec2(0.f, length));
}

void RecycleScroller::FitToRows(float rowsLength) {
    if (!mFitRows_) return;
    UiRect& rect = GetRect();
    // The given offsets are remembered once and restored before each measurement, so a list that
    // shrank for few rows can grow back.
    if (!mFullOffsets_) mFullOffsets_ = {rect.OffsetMin(), rect.OffsetMax()};
    const auto [low, high] = *mFullOffsets_;
    rect.SetOffsets(low, high);
    const UiAxis axis = ScrollAxis();
    const float full = rect.Size()[axis];
    // With a full length of 600 and a least length of 200, rows of 350 leave 250 spare, rows of
    // 100 leave 400, and rows of 900 leave none. The inner min keeps the lower bound from
    // exceeding the upper, which std::clamp requires.
    const float spare = full - std::clamp(rowsLength, std::min(mLeastLength_, full), full);
    if (spare <= 0.f) return;
    if (axis == eAxisY)
        rect.SetOffsets(low + Vec2(0.f, spare), high);
    else
        rect.SetOffsets(low, high - Vec2(spare, 0.f));
}

void RecycleScroller::MoveTo(float position) {
    GetScrollView().StopMovement();
    GetScrollView().Content().SetAnchoredPosition(ScrollAxis(), ScrollAxis() == eAxisX ? -position : position);
    ShowRowsInView();
}

void RecycleScroller::ShowRowsInView() {
    // Filling or switching a cell may move the list; entering again here would change mShown_
    // under the loops below.
    if (mChangingCells_ || !mDelegateOwner_) return;
    const float viewStart = ScrollPosition();
    const auto indexOf = [&](auto row) { return static_cast<int>(row - mRows_.begin()); };
    // A row that merely touches an edge of the view is out. With rows 0 to 100, 110 to 210 and 220
    // to 320 and a view from 100 to 220, both first and last are 1.
    const int first = indexOf(std::ranges::upper_bound(mRows_, viewStart, {}, &Span::end));
    const int last = indexOf(std::ranges::lower_bound(mRows_, viewStart + ViewLength(), {}, &Span::start)) - 1;

    mChangingCells_ = true;
    // Rows that left are recycled before new ones are filled, so their cells can be taken at once.
    for (; !mShown_.empty() && mFirstShown_ < first; ++mFirstShown_, mShown_.pop_front()) Recycle(mShown_.front());
    for (; !mShown_.empty() && EndDataIndex() > last; mShown_.pop_back()) Recycle(mShown_.back());
    // With nothing shown, EndDataIndex is now first - 1, so the appending loop starts at the first
    // visible row.
    if (mShown_.empty()) mFirstShown_ = first <= last ? first : 0;
    for (; mFirstShown_ > first; --mFirstShown_) {
        // A row whose filling failed is stored as an empty handle, which keeps mShown_ aligned
        // with the row indices and lets the loop advance.
        mShown_.push_front(FillRow(mFirstShown_ - 1));
        if (mShown_.front()) mShown_.front()->GetNode().SetAsFirstSibling();
    }
    while (first <= last && EndDataIndex() < last) {
        mShown_.push_back(FillRow(EndDataIndex() + 1));
        if (mShown_.back()) mShown_.back()->GetNode().SetAsLastSibling();
    }
    SetAsideSpares();
    mChangingCells_ = false;
}

Handle<RecycleScrollerCell> RecycleScroller::FillRow(int dataIndex) {
    // The delegate passes only a template to GetCellView, so TakeCell learns from this field which
    // row to place the cell for.
    mRowBeingFilled_ = dataIndex;
    Handle<RecycleScrollerCell> cell;
    if (mDelegateOwner_) Guarded("a list's row", [&] { cell = mDelegate_->GetCellView(*this, dataIndex, dataIndex); });

    // A cell stays among the spare ones until it is handed back, so that none is lost if filling it fails.
    std::erase_if(mSpare_, [&](const auto& spare) { return !spare || spare == cell; });
    return cell;
}

Handle<RecycleScrollerCell> RecycleScroller::TakeCell(RecycleScrollerCell& cellTemplate) {
    // Rows may use different templates, so a spare serves only the template it was copied from.
    const auto fits = [&](const auto& spare) { return spare && spare->mTemplate_ == &cellTemplate; };
    // A cell that was in view a moment ago is still switched on: taken again, it is not switched off and on.
    auto found = std::ranges::find_if(
        mSpare_, [&](const auto& spare) { return fits(spare) && spare->GetNode().IsActiveSelf(); });
    if (found == mSpare_.end()) found = std::ranges::find_if(mSpare_, fits);
    if (found == mSpare_.end()) {
        const Handle<Node> copy = Instantiate(cellTemplate.GetNode(), GetScrollView().Content().GetNode());
        found = mSpare_.insert(mSpare_.end(), copy->GetComponent<RecycleScrollerCell>());
    }
    const Handle<RecycleScrollerCell> cell = *found;
    cell->mTemplate_ = cellTemplate;
    // Placed before it is switched on, so code that runs on activation finds the row's index and
    // rectangle set.
    Place(*cell, mRowBeingFilled_);
    cell->GetNode().SetActive(true);
    return cell;
}

void RecycleScroller::Place(RecycleScrollerCell& cell, int dataIndex) const {
    const Span row = mRows_.at(dataIndex);
    cell.mDataIndex_ = dataIndex;
    UiRect& rect = cell.GetRect();
    // A cell that only moves to a row as tall as its last one is not laid out again.
    rect.ChangeAtOnce([&] {
        rect.SetAnchors(Anchors::Stretch());
        // These offsets inset the cell on both axes; PlaceFromStart must come after them to set
        // the row's own place along the list.
        rect.SetOffsets(mPadding_.Low(), -mPadding_.High());
        rect.PlaceFromStart(ScrollAxis(), row.start, row.end - row.start);
    });
}

void RecycleScroller::Recycle(Handle<RecycleScrollerCell> cell) {
    if (!cell) return;
    cell->mDataIndex_ = -1;
    mSpare_.push_back(cell);
}

void RecycleScroller::SetAsideSpares() {
    // Runs both inside ShowRowsInView, with the flag already set, and straight from ReloadData, so
    // the earlier value is put back instead of false.
    const bool changing = std::exchange(mChangingCells_, true);
    for (const Handle<RecycleScrollerCell>& spare : mSpare_) {
        if (spare) SetAside(*spare);
    }
    mChangingCells_ = changing;
}

void RecycleScroller::SetAside(RecycleScrollerCell& cell) {
    // Recycle has cleared this for cells that left the view, but a cell the delegate took and did
    // not return still carries the index that Place gave it.
    cell.mDataIndex_ = -1;
    cell.GetNode().SetActive(false);
}

void RecycleScroller::RecycleAll() {
    mChangingCells_ = true;
    for (const Handle<RecycleScrollerCell>& cell : std::exchange(mShown_, {})) Recycle(cell);
    mFirstShown_ = 0;
    mChangingCells_ = false;
}

}  // namespace engine

REGISTER_CLASS(engine::RecycleScrollerCell, Widget);
REGISTER_CLASS(engine::RecycleScroller, Widget, mSpacing_, mPadding_, mFitRows_, mLeastLength_);

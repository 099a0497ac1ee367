/*
 * Waits after a drag until the content has nearly stopped, then eases it to the nearest cell, and
 * reports the middle cell as it changes. OnEndDrag or ScrollToIndex sets the flags, and Settle
 * acts on them from Update: wait, choose a target, ease. The derived class reuses this and scales
 * the cells through the Rescale and OnEasing hooks.
 */
#include "ui/widgets/scroll/ScrollRectCenter.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace {
/// How little the content may move over five frames to count as stopped.
constexpr float kStoppedDistance = 20.f;
// Settle stops easing once the content is this near its target.
constexpr float kArrivedDistance = 0.01f;
/// Within this the scaling view says that it is easing in.
constexpr float kLerpingDistance = 5.f;
}  // namespace

void ScrollRectCenter::OnCreate() {
    _scrollView = GetComponent<ScrollView>();
    if (!_scrollView) return Log::Error("ScrollRect is null.");
    _content = _scrollView->Content();
    if (!_content->GetComponent<LayoutGroup>()) return Log::Error("LayoutGroup comment is null.");
    cellCount = CellCount();
}

int ScrollRectCenter::CellCount() const {
    return _content ? _content->GetNode().ChildCount() : 0;
}

namespace {

/// A content that hangs from its right edge shows its later cells as it moves rightwards.
bool FromTheRight(const UiRect& content) {
    return content.Pivot().x > 0.5f;
}

}  // namespace

float ScrollRectCenter::ContentX() const {
    const float x = _content->AnchoredPosition().x;
    return FromTheRight(*_content) ? -x : x;
}

void ScrollRectCenter::SetContentX(float x) {
    _content->SetAnchoredPosition(eAxisX, FromTheRight(*_content) ? -x : x);
}

void ScrollRectCenter::ScrollToIndex(int index) {
    targetPosX = -static_cast<float>(index) * cellWidth;
    _isCentering = true;
    _isUpdatting = true;
    // Marks the wait as done, so that Settle goes straight to easing, towards -840 for index 2 at
    // a width of 420.
    _isScrollStoped = true;
}

void ScrollRectCenter::OnBeginDrag(const PointerEvent&) {
    _isUpdatting = false;
}

void ScrollRectCenter::OnEndDrag(const PointerEvent&) {
    // Starting at 1 puts the first stop test on the fifth Settle call after the release.
    timeSpace = 1;
    _isUpdatting = true;
    _isScrollStoped = false;
    _isCentering = false;
    if (_content) lastPosX = ContentX();
}

void ScrollRectCenter::Update() {
    if (!_content) return;
    if (Time::FrameCount() % 3 == 0) UpdateIndex(ContentX());
    Rescale(ContentX());
    if (_isUpdatting) Settle();
}

void ScrollRectCenter::UpdateIndex(float x) {
    // Rounds to the nearest cell: with a width of 420, x = -600 gives -1.93, cut to -1, so cell 1;
    // x = -630 gives -2, so cell 2.
    const int index = std::abs(static_cast<int>((x - cellWidth / 2.f) / cellWidth));
    if (index == mCurIndex_ || index >= CellCount()) return;
    // Called before the index changes, so CurIndex() still returns the old one inside the
    // callback.
    if (OnIndexChanged) OnIndexChanged(mCurIndex_, index);
    mCurIndex_ = index;
}

void ScrollRectCenter::Settle() {
    const float x = ContentX();
    if (!_isScrollStoped) {
        // Tested on every fifth frame after the release.
        if (timeSpace++ % 5 != 0) return;
        if (std::abs(x - lastPosX) < kStoppedDistance) {
            _isScrollStoped = true;
        } else {
            lastPosX = x;
        }
        return;
    }
    if (_isCentering) {
        const float eased = Lerp(x, targetPosX, MoveToCenterSpeed * Time::RealDelta());
        SetContentX(eased);
        const float remaining = std::abs(eased - targetPosX);
        if (remaining < kArrivedDistance) {
            _isUpdatting = false;
        } else {
            OnEasing(remaining);
        }
        return;
    }
    // With three cells of 420, only an x between -840 and 0 needs a target.
    if (x < 0.f && x > cellWidth * static_cast<float>(1 - RangeCellCount())) {
        // The nearest cell; a tie goes to the farther one.
        const int halves = static_cast<int>(x / (cellWidth / 2.f));
        // x = -700 gives -3 halves, and taking off the odd one makes -4, so cell -2; x = -500
        // gives -2 halves, so cell -1.
        const int cell = (halves - (halves & 1)) / 2;
        targetPosX = cellWidth * static_cast<float>(cell);
        _isCentering = true;
    } else {
        // Pulled past an end: the scroll view springs back by itself.
        _isUpdatting = false;
    }
}

void ScrollRectScaleCenter::ScrollToIndex(int index) {
    ScrollRectCenter::ScrollToIndex(index);
    _isLerping = false;
}

void ScrollRectScaleCenter::OnBeginDrag(const PointerEvent& event) {
    ScrollRectCenter::OnBeginDrag(event);
    _isDragging = true;
}

void ScrollRectScaleCenter::OnEndDrag(const PointerEvent& event) {
    ScrollRectCenter::OnEndDrag(event);
    _isDragging = false;
    _isLerping = false;
}

void ScrollRectScaleCenter::Rescale(float x) {
    for (int k = 0; k < CellCount(); ++k) {
        if (!mCells[k]) continue;
        const float distance = std::abs(std::abs(x) - static_cast<float>(k) * cellWidth);
        // At x = -210 cells 0 and 1 are both 210 away, so each gets 1 - 0.5 * 210 / 420 = 0.75.
        const float s = 1.f - 0.5f * std::min(cellWidth, distance) / cellWidth;
        mCells[k]->SetLocalScale(Vec3(s));
        if (const auto image = mCells[k]->GetComponent<Image>()) image->SetColor({s, s, s, 1.f});
    }
}

void ScrollRectScaleCenter::OnEasing(float remaining) {
    // The flag stays set on arrival; IsLerping() turns false then because it also asks for
    // _isUpdatting.
    if (remaining < kLerpingDistance) _isLerping = true;
}

REGISTER_CLASS(ScrollRectCenter, Component, cellWidth, MoveToCenterSpeed);
REGISTER_CLASS(ScrollRectScaleCenter, ScrollRectCenter);

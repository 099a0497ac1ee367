#pragma once

#include <functional>
#include <vector>

#include "engine/ui/pointer/PointerEvent.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/Prelude.h"

/// Makes a sideways scroll view of equally wide cells settle with one cell in the middle once the player lets go,
/// and tells which cell that is. The content's x is 0 with cell 0 in the middle and -k * cellWidth with cell k there;
/// the content's layout pads it so. A row laid out from the right, as a mirror lays it, has its cells the other way,
/// k * cellWidth. The scroll view still drags and springs back at the ends by itself.
class ScrollRectCenter : public Component, public DragHandler {
public:
    int CurIndex() const { return mCurIndex_; }
    void SetCurIndex(int index) { mCurIndex_ = index; }
    /// The old index and the new one.
    std::function<void(int, int)> OnIndexChanged;

    /// The content's children.
    virtual int CellCount() const;
    /// Windows call this once they have filled the content.
    void SetCellCount() { cellCount = CellCount(); }
    /// Eases the content until that cell is in the middle.
    virtual void ScrollToIndex(int index);
    /// Lets the content be moved from outside, as a slide-in does, until the next drag.
    void StopCentering() {
        _isScrollStoped = false;
        _isCentering = false;
    }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    friend Reflect<ScrollRectCenter>;

    void OnCreate() override;
    void Update() override;
    /// The cells that the settling may centre on.
    virtual int RangeCellCount() const { return cellCount; }
    virtual void Rescale(float x) {}
    /// Called when the ease comes within `remaining` of its target.
    virtual void OnEasing(float remaining) {}
    /// The content's x as a row laid out from the left would have it.
    float ContentX() const;
    void SetContentX(float x);

    Handle<ScrollView> _scrollView;
    Handle<UiRect> _content;
    float cellWidth = 420.f;
    float MoveToCenterSpeed = 5.f;
    int cellCount = 0;
    int timeSpace = 0;
    bool _isUpdatting = false;
    bool _isScrollStoped = false;
    bool _isCentering = false;
    float targetPosX = 0.f;
    float lastPosX = 0.f;

private:
    void UpdateIndex(float x);
    void Settle();

    int mCurIndex_ = -1;
};

/// The same settling, and every frame the cells shrink and darken with their distance from the middle: a cell a
/// whole cell away or more is half as large and half as bright. The cells are registered in order with AddCell.
class ScrollRectScaleCenter final : public ScrollRectCenter {
public:
    int CellCount() const override { return static_cast<int>(mCells.size()); }
    void AddCell(Handle<Node> cell) { mCells.push_back(cell); }
    void ScrollToIndex(int index) override;
    bool IsOnScrolling() const { return _isUpdatting || _isDragging; }
    bool IsLerping() const { return _isUpdatting && _isLerping; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    int RangeCellCount() const override { return CellCount(); }
    void Rescale(float x) override;
    void OnEasing(float remaining) override;

    bool _isDragging = false;
    bool _isLerping = false;
    std::vector<Handle<Node>> mCells;
};

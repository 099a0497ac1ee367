#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

/// How large a row or column makes its children along one axis.
enum class ChildSize {
    /// As they are.
    eOwn,
    /// As they ask, or less if room is short.
    ePreferred,
    /// As they ask, and all that is left over besides.
    eFill,
};

/// Lines its children up along one axis.
class LineLayout : public LayoutGroup {
public:
    float Spacing() const { return mSpacing_; }
    void SetSpacing(float spacing);
    void SetChildSize(UiAxis axis, ChildSize size);
    /// Children that would run past the line's end are scaled down with the whole line, about its pivot, until they
    /// fit: a column of buttons that may grow keeps every one of them in reach.
    void SetShrink(bool shrink);

    SizeWish Measure(UiAxis axis) override;
    void Arrange(UiAxis axis) override;

protected:
    explicit LineLayout(UiAxis along) : mAlong_(along) {}

private:
    friend Reflect<LineLayout>;

    ChildSize SizeRule(UiAxis axis) const { return axis == eAxisX ? mChildWidth_ : mChildHeight_; }
    SizeWish WishOf(const UiRect& child, UiAxis axis) const;
    void ArrangeAlong();
    /// How far the whole line is scaled down for its children to fit, 1 when they do; and the node scaled so.
    float ShrinkToFit(float needed, float length);
    void ArrangeAcross(UiAxis axis);

    UiAxis mAlong_;
    float mSpacing_ = 0.f;
    ChildSize mChildWidth_ = ChildSize::eOwn;
    ChildSize mChildHeight_ = ChildSize::eOwn;
    /// Shares the spare length out round the children, rather than leaving it at the ends.
    bool mSpread_ = false;
    bool mShrink_ = false;
};

class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(eAxisX) {}
};

class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(eAxisY) {}
};

}  // namespace engine

/*
 * Derives a column and row count from the number of children, then measures and places equal cells
 * by it. Measure and Arrange both go through Shape, so they agree on the grid. With neither count
 * set, the columns follow from the current width, so widths must be settled before heights are
 * measured.
 */
#include "engine/ui/layout/GridLayout.h"

#include "engine/core/data/Register.h"

namespace engine {
namespace {

int DivideRoundingUp(int count, int divisor) {
    return (count + divisor - 1) / divisor;
}

}  // namespace

void GridLayout::SetCellSize(Vec2 size) {
    mCell_ = size;
    MarkLayoutDirty();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    mSpacing_ = spacing;
    MarkLayoutDirty();
}

void GridLayout::SetColumns(int columns) {
    mColumns_ = columns;
    MarkLayoutDirty();
}

glm::ivec2 GridLayout::Shape(int count) const {
    if (count == 0) return {0, 0};
    constexpr float kRoundingSlack = 0.01f;
    // A row count wins over a column count: 7 children in 3 rows make 3 columns.
    int columns = mRows_ > 0 ? DivideRoundingUp(count, mRows_) : mColumns_;
    // One spacing is added because n cells have n - 1 gaps: a room of 320 with cells of 100 and
    // gaps of 10 gives 330.01 / 110, so 3. The slack keeps an exact fit from losing a column to
    // rounding.
    if (columns <= 0) columns = FloorToInt((Room(eAxisX) + mSpacing_.x + kRoundingSlack) / (mCell_.x + mSpacing_.x));
    columns = Clamp(columns, 1, count);
    return {columns, DivideRoundingUp(count, columns)};
}

float GridLayout::Length(UiAxis axis, int cells) const {
    return cells > 0 ? (mCell_[axis] + mSpacing_[axis]) * static_cast<float>(cells) - mSpacing_[axis] : 0.f;
}

SizeWish GridLayout::Measure(UiAxis axis) {
    const int count = static_cast<int>(LaidOutChildren().size());
    const float padding = Padding().Total()[axis];
    // Left free, it would like a single row and can make do with a single column.
    if (axis == eAxisX && mColumns_ <= 0 && mRows_ <= 0) {
        return {padding + Length(axis, std::min(count, 1)), padding + Length(axis, count)};
    }
    const float length = padding + Length(axis, Shape(count)[axis]);
    return {length, length};
}

void GridLayout::Arrange(UiAxis axis) {
    const std::vector<UiRect*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    const glm::ivec2 shape = Shape(count);
    const float start = AlignedStart(axis, Length(axis, shape[axis]));
    for (int i = 0; i < count; ++i) {
        // In 3 columns, child 4 stands in column 1 of row 1, both counted from 0.
        const auto line = static_cast<float>(axis == eAxisX ? i % shape.x : i / shape.x);
        Place(*children[i], axis, start + line * (mCell_[axis] + mSpacing_[axis]), mCell_[axis]);
    }
}

}  // namespace engine

REGISTER_CLASS(engine::GridLayout, LayoutGroup, mCell_, mSpacing_, mColumns_, mRows_);

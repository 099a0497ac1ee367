#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

/// Puts its children into cells of one size, row by row.
class GridLayout final : public LayoutGroup {
public:
    Vec2 CellSize() const { return mCell_; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return mSpacing_; }
    void SetSpacing(Vec2 spacing);
    /// 0 for as many as fit.
    void SetColumns(int columns);

    SizeWish Measure(UiAxis axis) override;
    void Arrange(UiAxis axis) override;

private:
    friend Reflect<GridLayout>;

    /// The columns and rows that so many children take up.
    glm::ivec2 Shape(int count) const;
    float Length(UiAxis axis, int cells) const;

    Vec2 mCell_{100.f};
    Vec2 mSpacing_{0.f};
    int mColumns_ = 0;
    /// For a grid that grows sideways; the columns then follow from it.
    int mRows_ = 0;
};

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "framework/Prelude.h"

class BaseItemData;
class ItemShow;

/// A row of item cells for a list of rewards, laid out by the row's layout. The cells come from their pools and go
/// back to them when the row is redrawn or destroyed.
class RewardRow final : public Component {
public:
    /// Records of a kind that has no cell are left out.
    void Show(const std::vector<std::shared_ptr<BaseItemData>>& rewards, bool clickable = true);
    void Clear();
    const std::vector<Handle<ItemShow>>& Cells() const { return mCells_; }

private:
    friend Reflect<RewardRow>;

    void OnDestroy() override { Clear(); }

    /// The width and height of each cell.
    float mCellSize_ = 120.f;
    std::vector<Handle<ItemShow>> mCells_;
};

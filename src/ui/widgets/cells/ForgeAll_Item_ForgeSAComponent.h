#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"
#include "ui/widgets/cells/HomelandRowCells.h"

/// A row of the home base's forge-all list: the three cannons that one forge fuses, the cannon that it yields, and
/// whether to fuse it. The ticks live on the manager by row, since the rows are recycled.
class ForgeAll_Item_ForgeSAComponent final : public RecycleScrollerCell {
public:
    using Group = std::vector<std::shared_ptr<HL_CannonData>>;

    /// Draws at once when the row has started, else when it starts.
    void SetData(Group group, std::shared_ptr<HL_CannonData> goal, int index);
    void ForgeOrNoForge(bool forge);
    int Index() const { return mIndex; }
    void ShowLog(std::string_view text) const;

    View<RowCell_HomeCannon> RowCell1{this, "RowCell1"};
    View<RowCell_HomeCannon> RowCell2{this, "RowCell2"};
    View<RowCell_HomeCannon> RowCell3{this, "RowCell3"};
    /// The yield.
    View<RowCell_HomeCannon> RowCell4{this, "RowCell4"};
    View<Toggle> Toggle{this, "Toggle"};

    bool mIsSelect_ = true;

private:
    void OnStart() override;
    void Refresh();
    bool Ticked() const;

    int mIndex = 0;
    Group mForgeDatas;
    std::shared_ptr<HL_CannonData> mGoalData;
    bool isStart = false;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"
#include "ui/widgets/cells/ForgeAll_Item_ForgeSAComponent.h"

/// The rows of the home base's forge-all window: one for each group of three cannons, with the cannon it yields.
class ForgeAllCannonSC final : public Component, public IRecycleScrollerDelegate {
public:
    using Groups = std::vector<ForgeAll_Item_ForgeSAComponent::Group>;
    using Yields = std::vector<std::shared_ptr<HL_CannonData>>;

    /// The yields stand in the order of the groups. Both lists are the window's, and are kept.
    void SetData(std::shared_ptr<Groups> groups, std::shared_ptr<Yields> yields);
    int GetNumberOfCells(RecycleScroller&) override;
    float GetCellViewSize(RecycleScroller&, int) override { return 132.f; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override;

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;

private:
    void OnStart() override;

    std::shared_ptr<Groups> _data;
    std::shared_ptr<Yields> _data2;
};

#include "ui/widgets/cells/ForgeAll_Item_ForgeSAComponent.h"

#include "engine/core/data/Register.h"

void ForgeAll_Item_ForgeSAComponent::SetData(Group group, std::shared_ptr<HL_CannonData> goal, int index) {
    mForgeDatas = std::move(group);
    mGoalData = std::move(goal);
    mIndex = index;
    if (isStart) Refresh();
}

void ForgeAll_Item_ForgeSAComponent::OnStart() {
    isStart = true;
    Refresh();
}

void ForgeAll_Item_ForgeSAComponent::Refresh() {
    const std::array<RowCell_HomeCannon*, 3> parts{RowCell1.Get(), RowCell2.Get(), RowCell3.Get()};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        if (i < mForgeDatas.size() && mForgeDatas[i]) {
            parts[i]->GetNode().SetActive(true);
            parts[i]->SetData(mForgeDatas[i]);
        } else {
            parts[i]->Hide();
        }
    }
    if (!RowCell4) return;
    if (mGoalData) {
        RowCell4->GetNode().SetActive(true);
        RowCell4->SetData(mGoalData);
    } else {
        RowCell4->Hide();
    }
}

REGISTER_CLASS(ForgeAll_Item_ForgeSAComponent, RecycleScrollerCell);

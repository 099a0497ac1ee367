/*
 * Binds a forge-all row to four cannon cells and to its tick in mCannonSelectTagList. SetData
 * stores the group, goal and index and redraws only after OnStart; until then the stored data
 * waits for it. A change of the toggle writes the tick at mIndex and sends a message on, while
 * another message sets the toggle from the list again.
 */
#include "ui/widgets/cells/ForgeAll_Item_ForgeSAComponent.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandLayouts.h"

namespace {

constexpr size_t kGroupSize = 3;

std::vector<bool>& Ticks() {
    return Manager<HomelandLayouts>().mCannonSelectTagList;
}

}  // namespace

void ForgeAll_Item_ForgeSAComponent::SetData(Group group, std::shared_ptr<HL_CannonData> goal, int index) {
    mForgeDatas = std::move(group);
    mGoalData = std::move(goal);
    mIndex = index;
    if (isStart) Refresh();
}

void ForgeAll_Item_ForgeSAComponent::OnStart() {
    isStart = true;
    if (Toggle) {
        Toggle->OnValueChanged.Add(this, [this](bool on) {
            std::vector<bool>& ticks = Ticks();
            if (mIndex >= 0 && mIndex < static_cast<int>(ticks.size())) ticks[mIndex] = on;
            UI_Manager::Refresh("HomeForge_RefreshForgeBtn_Confirm");
        });
    }
    UI_Manager::Listen(this, "HomeForge_RefreshForgeItemCellToggle", [this] {
        if (Toggle) Toggle->SetOn(Ticked());
    });
    ForgeOrNoForge(mIsSelect_);
    Refresh();
}

void ForgeAll_Item_ForgeSAComponent::ForgeOrNoForge(bool forge) {
    if (Toggle) Toggle->SetOn(forge);
}

bool ForgeAll_Item_ForgeSAComponent::Ticked() const {
    const std::vector<bool>& ticks = Ticks();
    // An index past the list counts as not ticked: with two ticks, index 2 gives false.
    return mIndex >= 0 && mIndex < static_cast<int>(ticks.size()) && ticks[mIndex];
}

void ForgeAll_Item_ForgeSAComponent::Refresh() {
    if (Toggle) Toggle->SetOn(Ticked());
    if (mForgeDatas.size() != kGroupSize) return;
    GetNode().SetActive(true);
    // Cells 0 to 2 take the group and cell 3 the goal; the size check above keeps mForgeDatas[i]
    // in range.
    const std::array<RowCell_HomeCannon*, 4> parts{RowCell1.Get(), RowCell2.Get(), RowCell3.Get(), RowCell4.Get()};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        const auto& record = i < kGroupSize ? mForgeDatas[i] : mGoalData;
        if (!record) {
            // Only this cell goes: a null goal still leaves the three sources drawn.
            parts[i]->Hide();
            continue;
        }
        parts[i]->SetData(record);
        // The row only shows its cannons.
        parts[i]->SetEnableClick(false);
    }
}

void ForgeAll_Item_ForgeSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ForgeAll_ItemSAComponent:]{0}", text);
}

REGISTER_CLASS(ForgeAll_Item_ForgeSAComponent, RecycleScrollerCell);

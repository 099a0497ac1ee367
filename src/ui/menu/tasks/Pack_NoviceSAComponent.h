#pragma once

#include "engine/core/runtime/Routine.h"
#include "ui/menu/tasks/NoviceTaskCell.h"

/// A task of a new player's first week that is done by playing: its goal and progress, a way to where it is done, and
/// the claim once the goal is reached.
class Pack_NoviceSAComponent final : public NoviceTaskCell {
public:
    void InitUI() override;
    void RefreshUIAndCheckRedPoint() override;
    /// "Name (progress/goal)", the progress no more than the goal.
    std::string TitleText(bool claimed) const;
    Routine ShowEquipMergeUI();
    Routine ShowIllegalWarZoneUI();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Button> Btn_GoTo{this, "Btn_GoTo"};
    View<Node> Text_Pack_Novice_Claimed{this, "Text_Pack_Novice_Claimed"};
    View<Text> Text_P_ActivityNum{this, "Text_P_ActivityNum"};

private:
    void WireButtons() override;
    void ShowClaimed() override;
    std::string MoreLifeAction() const override;
    void GoTo();
    static void GoToEndless();
};

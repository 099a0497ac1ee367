#pragma once

#include "engine/ui/graphics/Image.h"
#include "ui/menu/tasks/NoviceTaskCell.h"

/// A gift of a day of a new player's first week: free, or for half its worth in gems after a question. A plane that
/// the player lacks is shown large.
class WelfarePack_NoviceSAComponent final : public NoviceTaskCell {
public:
    void InitUI() override;
    void RefreshUIAndCheckRedPoint() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Node> RewardPos{this, "RewardPos"};
    View<Image> PlaneIcon{this, "PlaneIcon"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Node> PlaneBg{this, "PlaneBg"};
    View<Button> Btn_Gem{this, "Btn_Gem"};
    View<Text> Text_Gem{this, "Text_Gem"};
    View<Node> Text_Task_Claimed{this, "Text_Task_Claimed"};
    View<Text> Text_WP_ActivityNum{this, "Text_WP_ActivityNum"};

private:
    void WireButtons() override;
    void ShowClaimed() override;
    std::string MoreLifeAction() const override;
    void BuyWithGems();
    void ShowPlane(const std::shared_ptr<BaseItemData>& record);
};

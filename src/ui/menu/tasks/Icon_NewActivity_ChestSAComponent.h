#pragma once

#include <vector>

#include "engine/ui/graphics/Image.h"
#include "ui/menu/tasks/DailyActivityChest.h"

class ItemNormal;

/// A chest of the daily-task window's activity bar, with a preview of what it gives: a glow and a red mark while it
/// can be claimed, a tick once claimed.
class Icon_NewActivity_ChestSAComponent final : public DailyActivityChest {
public:
    void RefreshExpStatus();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Image> Img_Glow{this, "Img_Glow"};
    View<Image> Icon_Got{this, "Icon_Got"};
    View<Node> Mark_Hint_Claim_TotalReward{this, "Mark_Hint_Claim_TotalReward"};
    View<Node> RewardPos_0{this, "RewardPos_0"};
    View<Node> RewardPos_1{this, "RewardPos_1"};
    View<Text> Text_NewActivity_Chest{this, "Text_NewActivity_Chest"};

private:
    void OnStart() override;
    void OnDestroy() override;
    bool GivesDice() const override { return true; }
    void Redraw(bool) override { RefreshExpStatus(); }
    void AfterClaim(bool popGotUI) override;
    void ShowPreview();

    std::vector<Handle<ItemNormal>> mPreview_;
};

#pragma once

#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The picture of the rank level's reward.
class LevelReward_ItemSAComponent final : public Component {
public:
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_TMP_ItemNum{this, "Text_TMP_ItemNum"};
};

/// Congratulates the player on a new rank level and grants its gems. It stays until it is tapped.
class UI_LevelUp_Reward final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_LevelUp_Reward";
    static constexpr int kRewardGems = 20;

    void Init() override;
    /// The opener's call, with the level reached.
    void InitWithData(int rankLevel);
    void SimulateClick();

private:
    void OnDisposed() override;

    View<Text> Text_TMP_Level_T{this, "Text_TMP_Level_T"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<LevelReward_ItemSAComponent> LevelReward_Item{this, "LevelReward_Item"};
};

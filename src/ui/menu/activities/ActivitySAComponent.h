#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The lock bubble of an activity entry, with its format text.
class Bg_Lock_TipsSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_Lock_TipsSAComponent";

    View<Image> SrcType{this, "."};
    View<Text> Text_Lock_Tips{this, "Text_Lock_Tips"};
    View<Text> Text_Lock_Tips2{this, "Text_Lock_Tips2"};
};

/// The box that the activity map's entries copy for their reward icons.
class Bg_ActivityMap_RewardListSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_ActivityMap_RewardListSAComponent";
};

/// The map of the daily activities. The entries of the server's timed activities drive themselves from the server's
/// list; this page drives the endless entry, which is always there, and fetches the player's places in the
/// activities' rankings when it starts and whenever that list changes.
class ActivitySAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "ActivitySAComponent";

    /// Endless sweep done, a free chest ready, or endless entries left.
    static bool IsEndlessHintDue();
    void LoadRankData();

    View<Node> ActivityMap_IllegalZone{this, "ActivityMap_IllegalZone"};
    View<Node> Icon_IllegalZone_Lock{this, "Icon_IllegalZone_Lock"};
    View<Node> Icon_IllegalZone_Unlock{this, "Icon_IllegalZone_Unlock"};
    View<Text> Text_Name_IllegalZone{this, "Text_Name_IllegalZone"};
    View<Node> Mark_Hint_IllegalZone{this, "Mark_Hint_IllegalZone"};
    View<Node> Mark_Sweep_IllegalZone{this, "Mark_Sweep_IllegalZone"};
    View<Node> ActivityMap_WorldBoss{this, "ActivityMap_WorldBoss"};
    View<Node> Icon_WorldBoss_Lock{this, "Icon_WorldBoss_Lock"};
    View<Node> Icon_WorldBoss_Unlock{this, "Icon_WorldBoss_Unlock"};
    View<Text> Text_Name_WorldBoss{this, "Text_Name_WorldBoss"};
    View<Node> Mark_Hint_WorldBoss{this, "Mark_Hint_WorldBoss"};
    View<Button> ActivityMap_Endless{this, "ActivityMap_Endless"};
    View<Node> Icon_Endless_Lock{this, "Icon_Endless_Lock"};
    View<Node> Icon_Endless_Unlock{this, "Icon_Endless_Unlock"};
    View<Text> Text_Name_Endless{this, "Text_Name_Endless"};
    View<Node> Mark_Hint_Endless{this, "Mark_Hint_Endless"};
    View<Node> Mark_Sweep_Endless{this, "Mark_Sweep_Endless"};
    View<Node> ActivityMap_BossRush{this, "ActivityMap_BossRush"};
    View<Node> Icon_BossRush_Lock{this, "Icon_BossRush_Lock"};
    View<Node> Icon_BossRush_Unlock{this, "Icon_BossRush_Unlock"};
    View<Text> Text_Name_BossRush{this, "Text_Name_BossRush"};
    View<Node> Mark_Hint_BossRush{this, "Mark_Hint_BossRush"};
    View<Node> Mark_Sweep_BossRush{this, "Mark_Sweep_BossRush"};
    View<Node> ActivityMap_Destroy{this, "ActivityMap_Destroy"};
    View<Node> Icon_Destroy_Lock{this, "Icon_Destroy_Lock"};
    View<Node> Icon_Destroy_Unlock{this, "Icon_Destroy_Unlock"};
    View<Text> Text_Name_Destroy{this, "Text_Name_Destroy"};
    View<Node> Mark_Hint_Destroy{this, "Mark_Hint_Destroy"};
    View<Node> Mark_Sweep_Destroy{this, "Mark_Sweep_Destroy"};
    View<Node> ActivityMap_PVP{this, "ActivityMap_PVP"};
    View<Node> Icon_PVP_Lock{this, "Icon_PVP_Lock"};
    View<Node> Icon_PVP_Unlock{this, "Icon_PVP_Unlock"};
    View<Text> Text_Name_PVP{this, "Text_Name_PVP"};
    View<Node> Mark_Hint_PVP{this, "Mark_Hint_PVP"};
    View<Node> ActivityMap_Chase{this, "ActivityMap_Chase"};
    View<Node> Icon_Chase_Lock{this, "Icon_Chase_Lock"};
    View<Node> Icon_Chase_Unlock{this, "Icon_Chase_Unlock"};
    View<Text> Text_Name_Chase{this, "Text_Name_Chase"};
    View<Node> Mark_Hint_Chase{this, "Mark_Hint_Chase"};
    View<Node> Mark_Sweep_Chase{this, "Mark_Sweep_Chase"};
    View<Bg_Lock_TipsSAComponent> Bg_Lock_Tips{this, "Bg_Lock_Tips"};
    View<Node> Bg_ActivityMap_RewardList{this, "Bg_ActivityMap_RewardList"};
    View<Button> Btn_Back{this, "Btn_Back"};

private:
    void OnStart() override;
    void Update() override;
    void DrawEndless();
    void OnEndlessClick();
    bool IsEndlessOpen() const;
};

#pragma once

#include <cstdint>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
/// The features of the menu that are announced when they open. Those up to EPilotSkill open at a stage;
/// EModuleCount is their count and announces nothing.
enum class UnlockMenuModule : uint32_t {
    ESkillEquip1,
    ESkillEquip2,
    EEndless,
    EAnnihilation,
    EIllegalZone,
    EWorldBoss,
    EBossRush,
    ERecast,
    EEvolution,
    EStageHard,
    EPilotSkill,
    EModuleCount,
    ENoviceTask,
    EBattlePass,
    EChest,
    EDailyLogin,
    ETalent,
};

/// Announces a feature that has opened: its picture and tip over the menu; then the panel fades and the picture
/// shrinks and flies to the button where the feature is found. Two features wait for a tap before they go.
class UI_Main_SkillEquip_Unlock final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Main_SkillEquip_Unlock";
    /// Frames before the announcement may go, so that it is seen.
    static constexpr int kHoldFrames = 30;

    /// Opens it on "PopUp" for that feature; empty when it cannot be opened.
    static Handle<UI_Main_SkillEquip_Unlock> Open(UnlockMenuModule module);

    void setUnlockModule(UnlockMenuModule module);
    /// In the world: where the picture flies.
    void SetFlyPos(Vec3 position) { mFlyPos = position; }
    /// Starts the closing sequence, once.
    void showAct();

    void Init() override;

    bool IsWaitingForTap() const { return clickOnlock; }
    Handle<Node> CurrentArt() const { return mCurrentUnlockModule; }

private:
    Routine HoldThenGo();
    /// The sequence that follows a pause, a fade of the panel and a second pause: the picture shrinks and, from
    /// `moveAt` on, flies.
    Tween FlyAway(float pause, float scaleSeconds, float moveAt, float moveSeconds);
    void CloseWindow();

    Vec3 mFlyPos{0.f};
    Handle<Node> mCurrentUnlockModule;
    Tween mRunningAction;
    bool clickOnlock = false;
    /// The sequence of a panel that cannot be tapped.
    Tween mAutoAction_;

    View<CanvasGroup> Panel{this, "Panel"};
    View<Text> Text_TouchTips{this, "Text_TouchTips"};
    View<Node> SkillEquip_Unlock{this, "SkillEquip_Unlock"};
    View<Node> Text_Unlock_Tip1{this, "Text_Unlock_Tip1"};
    View<Node> Text_Unlock_Tip_a{this, "Text_Unlock_Tip_a"};
    View<Node> Text_Unlock_Tip2{this, "Text_Unlock_Tip2"};
    View<Node> Endless_Unlock{this, "Endless_Unlock"};
    View<Node> Text_Unlock_Tip3{this, "Text_Unlock_Tip3"};
    View<Node> Annihilation_Unlock{this, "Annihilation_Unlock"};
    View<Node> Text_Unlock_Tip_Annihilation{this, "Text_Unlock_Tip_Annihilation"};
    View<Node> Chase_Unlock{this, "Chase_Unlock"};
    View<Node> Text_Unlock_Tip_Chase{this, "Text_Unlock_Tip_Chase"};
    View<Node> IllegalZone_Unlock{this, "IllegalZone_Unlock"};
    View<Node> Text_Unlock_Tip_IllegalZone{this, "Text_Unlock_Tip_IllegalZone"};
    View<Node> Expedition_Unlock{this, "Expedition_Unlock"};
    View<Node> Text_Unlock_Tip_Expedition{this, "Text_Unlock_Tip_Expedition"};
    View<Node> WorldBoss_Unlock{this, "WorldBoss_Unlock"};
    View<Node> Text_Unlock_Tip_WorldBoss{this, "Text_Unlock_Tip_WorldBoss"};
    View<Node> BossRush_Unlock{this, "BossRush_Unlock"};
    View<Node> Text_Unlock_Tip_BossRush{this, "Text_Unlock_Tip_BossRush"};
    View<Node> Recast_Unlock{this, "Recast_Unlock"};
    View<Node> Text_Unlock_Tip_Recast{this, "Text_Unlock_Tip_Recast"};
    View<Node> Evolution_Unlock{this, "Evolution_Unlock"};
    View<Node> Text_Unlock_Tip_Evolution{this, "Text_Unlock_Tip_Evolution"};
    View<Node> StageHard_Unlock{this, "StageHard_Unlock"};
    View<Node> Text_Unlock_Tip_StageHard{this, "Text_Unlock_Tip_StageHard"};
    View<Node> StageHell_Unlock{this, "StageHell_Unlock"};
    View<Node> Text_Unlock_Tip_StageHell{this, "Text_Unlock_Tip_StageHell"};
    View<Node> Pilot_Unlock{this, "Pilot_Unlock"};
    View<Node> Text_Unlock_Tip_Pilot{this, "Text_Unlock_Tip_Pilot"};
    View<Node> BattlePass_Unlock{this, "BattlePass_Unlock"};
    View<Node> Text_Unlock_Tip_BattlePass{this, "Text_Unlock_Tip_BattlePass"};
    View<Node> NoviceTask_Unlock{this, "NoviceTask_Unlock"};
    View<Node> Text_Unlock_Tip_NoviceTask{this, "Text_Unlock_Tip_NoviceTask"};
    View<Node> Chest_Unlock{this, "Chest_Unlock"};
    View<Node> Text_Unlock_Tip_Chest{this, "Text_Unlock_Tip_Chest"};
    View<Node> DailyLogin_Unlock{this, "DailyLogin_Unlock"};
    View<Node> Text_Unlock_Tip_DailyLogin{this, "Text_Unlock_Tip_DailyLogin"};
    View<Node> Talent_Unlock{this, "Talent_Unlock"};
    View<Node> Text_Unlock_Tip_Talent{this, "Text_Unlock_Tip_Talent"};
};

/*
 * Announces a newly unlocked feature in a pop-up, then shrinks its art, flies it to mFlyPos and
 * closes the window. Open creates the window and picks the art and text for the feature. Init
 * hooks up the tap and starts a short hold, after which most features play their exit unasked,
 * while two wait for the player. A tap and the end of the hold both lead to showAct, which lets
 * the exit start once.
 */
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"

namespace {

constexpr float kTappedPause = 0.5f;
constexpr float kTappedScaleSeconds = 1.5f;
constexpr float kTappedMoveAt = 1.5f;
constexpr float kTappedMoveSeconds = 1.2f;
constexpr float kTappedBareSeconds = 1.f;
constexpr float kAutoPause = 2.5f;
constexpr float kAutoScaleSeconds = 0.8f;
constexpr float kAutoMoveAt = 3.f;
constexpr float kAutoMoveSeconds = 0.8f;
constexpr float kAutoBareSeconds = 3.f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kAfterFadeSeconds = 0.2f;
constexpr float kFlownScale = 0.4f;

}  // namespace

Handle<UI_Main_SkillEquip_Unlock> UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule module) {
    const auto windows = UI_Manager::GetInstance();
    const auto window =
        windows ? windows->CreateAndAddWindowByName<UI_Main_SkillEquip_Unlock>(NAME, UILayer::kPopUp) : nullptr;
    if (window) window->setUnlockModule(module);
    return window;
}

void UI_Main_SkillEquip_Unlock::setUnlockModule(UnlockMenuModule module) {
    // Both skill equip cases share one art but have different tips, so the first tip must be off
    // before the second is shown. Only these two nodes are hidden here: the other art and texts
    // have to be inactive already.
    SkillEquip_Unlock.SetActive(false);
    Text_Unlock_Tip1.SetActive(false);
    // For these two modules HoldThenGo does not call showAct, so the window stays until the panel
    // is tapped.
    clickOnlock = module == UnlockMenuModule::ERecast || module == UnlockMenuModule::EEvolution;
    // Only those that wait for a tap ask for one.
    if (Text_TouchTips) Text_TouchTips->GetNode().SetActive(clickOnlock);
    const auto show = [this](const Handle<Node>& art, const Handle<Node>& text) {
        if (art) art->SetActive(true);
        if (text) text->SetActive(true);
        mCurrentUnlockModule = art;
    };
    using enum UnlockMenuModule;
    switch (module) {
        case ESkillEquip1:
            return show(SkillEquip_Unlock, Text_Unlock_Tip1);
        case ESkillEquip2:
            return show(SkillEquip_Unlock, Text_Unlock_Tip2);
        case EEndless:
            return show(Endless_Unlock, Text_Unlock_Tip3);
        case EAnnihilation:
            return show(Annihilation_Unlock, Text_Unlock_Tip_Annihilation);
        case EIllegalZone:
            return show(IllegalZone_Unlock, Text_Unlock_Tip_IllegalZone);
        case EWorldBoss:
            return show(WorldBoss_Unlock, Text_Unlock_Tip_WorldBoss);
        case EBossRush:
            return show(BossRush_Unlock, Text_Unlock_Tip_BossRush);
        case ERecast:
            return show(Recast_Unlock, Text_Unlock_Tip_Recast);
        case EEvolution:
            return show(Evolution_Unlock, Text_Unlock_Tip_Evolution);
        case EStageHard:
            return show(StageHard_Unlock, Text_Unlock_Tip_StageHard);
        case EPilotSkill:
            return show(Pilot_Unlock, Text_Unlock_Tip_Pilot);
        case ENoviceTask:
            return show(NoviceTask_Unlock, Text_Unlock_Tip_NoviceTask);
        case EBattlePass:
            return show(BattlePass_Unlock, Text_Unlock_Tip_BattlePass);
        case EChest:
            return show(Chest_Unlock, Text_Unlock_Tip_Chest);
        case EDailyLogin:
            return show(DailyLogin_Unlock, Text_Unlock_Tip_DailyLogin);
        case ETalent:
            return show(Talent_Unlock, Text_Unlock_Tip_Talent);
        case EModuleCount:
            // With no art to fly, showAct just waits kTappedBareSeconds and closes the window.
            mCurrentUnlockModule = Handle<Node>();
            return;
    }
}

void UI_Main_SkillEquip_Unlock::Init() {
    StartRoutine(HoldThenGo(), "HoldThenGo");
    const Handle<Button> tap = Panel ? Panel->GetNode().GetComponent<Button>() : nullptr;
    if (tap) {
        tap->OnClick.Add(this, [this] { showAct(); });
        return;
    }
    // Without a button to tap the announcement goes by itself, whatever the feature.
    if (!mCurrentUnlockModule) {
        mAutoAction_ = Tween(this).AppendInterval(kAutoBareSeconds).AppendCallback([this] { CloseWindow(); });
        return;
    }
    mAutoAction_ = FlyAway(kAutoPause, kAutoScaleSeconds, kAutoMoveAt, kAutoMoveSeconds);
}

Routine UI_Main_SkillEquip_Unlock::HoldThenGo() {
    for (int frame = 0; frame < kHoldFrames; ++frame) co_await NextFrame();
    // Listeners are told of a removed pop-up while this window is still open, so a handler must
    // not take the event to mean that it has gone.
    if (const auto windows = UI_Manager::GetInstance(); windows && windows->OnWindowRemoved.HasListeners())
        windows->OnWindowRemoved(UILayer::kPopUp, 1);
    if (!clickOnlock) showAct();
}

void UI_Main_SkillEquip_Unlock::showAct() {
    // A tap during the hold starts the exit early, and the call from HoldThenGo then ends here.
    // Further taps end here too, so the art is not moved by two sequences.
    if (mRunningAction) return;
    if (!mCurrentUnlockModule) {
        mRunningAction = Tween(this).AppendInterval(kTappedBareSeconds).AppendCallback([this] { CloseWindow(); });
        return;
    }
    mRunningAction = FlyAway(kTappedPause, kTappedScaleSeconds, kTappedMoveAt, kTappedMoveSeconds);
}

// The pause, fade and second interval run in turn, while moveAt counts from the start of the
// sequence. For a tap, 0.5 + 0.3 + 0.2 puts the shrinking at 1.0 and the flight at 1.5. The
// automatic values give 2.5 + 0.3 + 0.2 = 3.0, the same moment as kAutoMoveAt, so both start
// together. Without a Panel the fade drops out and the shrinking starts 0.3 earlier, but the
// flight does not shift. A change to the pause or fade therefore needs a matching change to the
// move time.
Tween UI_Main_SkillEquip_Unlock::FlyAway(float pause, float scaleSeconds, float moveAt, float moveSeconds) {
    const Handle<Node> art = mCurrentUnlockModule;
    Tween sequence = Tween(this).AppendInterval(pause);
    if (Panel) sequence = sequence.Append(Tween(this).Fade(*Panel, 0.f, kFadeSeconds));
    return sequence.AppendInterval(kAfterFadeSeconds)
        .Append(Tween(this).Scale(art, kFlownScale, scaleSeconds))
        .Insert(moveAt, Tween(this).Move(art, mFlyPos, moveSeconds).SetEase(Ease::eInSine))
        .AppendCallback([this] { CloseWindow(); });
}

void UI_Main_SkillEquip_Unlock::CloseWindow() {
    if (const auto windows = UI_Manager::GetInstance()) windows->RemoveWindowByObj(GetNode(), true);
}

REGISTER_CLASS(UI_Main_SkillEquip_Unlock, UI_WindowBase);

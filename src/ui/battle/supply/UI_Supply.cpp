/*
 * Hosts one supplier's visit during a battle: it pauses the game, shows the angel, devil or
 * master, and lets the scene go on afterwards. Each Show method activates a panel and gives it an
 * exit action that starts the window's leaving animation. Follow-up work is attached to
 * OnDestroyCallBack: an angel can lead to a second window with the master, and a devil to the
 * experience shop. The battle's timeline is released through a named control value, and disposal
 * restores the speed and the focus flag that Init changed.
 */
#include "ui/battle/supply/UI_Supply.h"

#include "battle/player/Player.h"
#include "battle/timeline/TimeLineManger.h"
#include "data/stages/BattleWaveData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/session/SceneTransitions.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/AnalyticsEvents.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kPauseSeconds = 0.6f;
constexpr float kAngelCleanUpSeconds = 0.35f;
constexpr float kDevilCleanUpSeconds = 0.65f;
constexpr float kShopAfterDealSeconds = 1.5f;
constexpr float kShopAfterRefusalSeconds = 0.4f;
constexpr int kDefaultPowerUpStage = 6;
/// From this stage on the fast-forward is offered.
constexpr int kSkipButtonStage = 4;
constexpr int kTrackedStage = 1;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// Releases the timeline from the named loop. A visit that hands over to the master or the shop
// must leave this call to them, or the scene would go on behind the new window.
void LeaveLoop(const char* control) {
    TimeLineManger::GetInstance()->SetControlValue(control, 1);
}

bool InExpedition() {
    return Battle().IsMode(GameModeType::eActivityMode) && Battle().IsActivity(ActivityType::eExpedition);
}

Routine CleanPoolsAfter(float seconds) {
    // Waits in real time, as the supply window changes the time scale meanwhile.
    co_await RealSeconds(seconds);
    co_await Manager<SceneTransitions>().DoPoolManagerClearUnused();
}

/// The experience shop after a devil; the scene goes on when it is gone. It runs on the manager, as the supply
/// window is gone by then.
Routine VisitShopAfter(float seconds, int shop) {
    co_await Seconds(seconds);
    const Handle<Node> window = OpenBattleWindow(UI_InGame_Shop_Exp::kName);
    const auto merchant = window ? window->GetComponent<UI_InGame_Shop_Exp>() : Handle<UI_InGame_Shop_Exp>();
    if (merchant && merchant->Panel_Shop_Exp) merchant->Panel_Shop_Exp->InitUIInfo(shop, true);
    co_await UntilDestroyed(window);
    LeaveLoop("loopdevil");
}

}  // namespace

int UI_Supply::PowerUpStage() {
    // Zero stands for no remote value and gives the default of 6, while a remote 4 is used as it
    // is. Stage 0 can therefore not be configured.
    const int remote = RemoteInt("power_up_time");
    return remote == 0 ? kDefaultPowerUpStage : remote;
}

void UI_Supply::Init() {
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    CurrentBattle& battle = Battle();
    // The flag is saved before it is cleared; OnDisposed puts this value back.
    NeedShowPauseUIWhenLoseFocusBak_ = battle.mNeedShowPauseUIWhenLoseFocus_;
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    // Opened by name alone, it is an angel's visit.
    const bool chosen = (NomarlSupply && NomarlSupply->GetNode().IsActiveSelf()) ||
                        (ArmsDealers && ArmsDealers->GetNode().IsActiveSelf()) ||
                        (VideoSupply && VideoSupply->GetNode().IsActiveSelf());
    // A panel that is already active marks a visit chosen by one of the Show methods.
    if (!chosen) ShowAngel();
}

void UI_Supply::Leave() {
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_Supply::StopSpeedUp() {
    const Handle<Player> plane = Battle().mPlayer_;
    // Without a plane the speed is left alone here and in RestoreSpeedUp.
    if (!plane) return;
    plane->mIsCanTimeLineSpeedUp_ = false;
    UI_Manager::Refresh("ShowOrHideInGameSkip", "notshow");
    Time::SetScale(1.f);
}

void UI_Supply::RestoreSpeedUp() {
    const Handle<Player> plane = Battle().mPlayer_;
    if (!plane) return;
    // A plane that was already sped up gets its fast scale back, and the flag tells OnDisposed to
    // skip the slow return from the pause.
    if (plane->mIsAlreadyTimeLineSpeedUp_) {
        mNotCallDestoryPause_ = true;
        Time::SetScale(kSpeedUpScale);
        return;
    }
    plane->mIsCanTimeLineSpeedUp_ = true;
    // The comparison is strict: an mAchieveStage_ of 5 shows the button, 4 does not.
    if (Running<PlayerProgress>().mAchieveStage_ > kSkipButtonStage)
        UI_Manager::Refresh("ShowOrHideInGameSkip", "show");
}

void UI_Supply::ShowAngel() {
    if (!NomarlSupply) return;
    NomarlSupply->GetNode().SetActive(true);
    NomarlSupply->exitAction = [this] { Leave(); };
    // Started on the manager, so the clean-up does not depend on this window staying open.
    facets::CurrentManager().StartRoutine(CleanPoolsAfter(kAngelCleanUpSeconds));
    StopSpeedUp();
    OnDestroyCallBack.Add(this, [this] {
        RestoreSpeedUp();
        AngelEnd();
    });
}

void UI_Supply::AngelEnd() {
    CurrentBattle& battle = Battle();
    // With the default stage of 6, stage 5 releases the loop and stage 6 brings the master,
    // provided no option was taken or declined before.
    const bool offersMaster = !battle.IsMode(GameModeType::eActivityMode) &&
                              Running<BattleTally>().mMasterOption_ == 0 &&
                              battle.GetCurrentStageIndex() >= PowerUpStage();
    // If the window fails to open, the handle is empty and the else branch still releases the
    // loop.
    if (const auto master = offersMaster ? UI_Manager::Open<UI_Supply>() : Handle<UI_Supply>()) {
        master->ShowMaster();
        // RestoreSpeedUp ran just before and may have allowed the speed-up again, so it is
        // forbidden once more for the master's visit.
        if (const Handle<Player> plane = battle.mPlayer_) plane->mIsCanTimeLineSpeedUp_ = false;
    } else {
        LeaveLoop("loopangel");
    }
    if (InExpedition()) Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
    if (battle.GetCurrentStageIndex() != kTrackedStage) return;
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    if (battle.mCurrentWave_ == 6) events.DoLoudouTrackLogic(12, "Funnel_mothership2_1", true);
    if (battle.mCurrentWave_ == 16) events.DoLoudouTrackLogic(13, "Funnel_mothership2_2", true);
}

void UI_Supply::ShowDevil() {
    facets::CurrentManager().StartRoutine(CleanPoolsAfter(kDevilCleanUpSeconds));
    if (!ArmsDealers) return;
    ArmsDealers->GetNode().SetActive(true);
    ArmsDealers->exitAction = [this] { Leave(); };
    // The devil's panel opens the details through this handle, as the details panel belongs to the
    // window.
    ArmsDealers->mSkillDesc_ = *Panel_Item_Supply_Desc;
    StopSpeedUp();
    OnDestroyCallBack.Add(this, [this] {
        RestoreSpeedUp();
        DevilEnd();
    });
}

void UI_Supply::DevilEnd() {
    CurrentBattle& battle = Battle();
    if (battle.IsMode(GameModeType::eActivityMode) || battle.IsMode(GameModeType::eFirstPlayMode)) {
        LeaveLoop("loopdevil");
    } else {
        // The row before the current index is read: at index 7 it is row 6. A missing row counts
        // as -1, which means no shop.
        const auto wave = battle.WaveRow(battle.GetCurrentWaveIndex() - 1);
        const int shop = wave ? wave->mLinkShopExpIndex_ : -1;
        if (shop == -1) {
            LeaveLoop("loopdevil");
        } else {
            // After a deal the shop waits 1.5 seconds, after a refusal 0.4. A missing panel counts
            // as a deal.
            const bool dealt = !ArmsDealers || ArmsDealers->GetIsDeal();
            facets::CurrentManager().StartRoutine(
                VisitShopAfter(dealt ? kShopAfterDealSeconds : kShopAfterRefusalSeconds, shop));
        }
    }
    if (InExpedition()) Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
}

void UI_Supply::ShowMaster() {
    if (!VideoSupply) return;
    VideoSupply->GetNode().SetActive(true);
    VideoSupply->exitAction = [this] {
        // AngelEnd left the loop closed when it opened this window, so the master's exit has to
        // release it.
        LeaveLoop("loopangel");
        Leave();
    };
    analytics::TrackEvent("Store_video", "text,power_upvideo_show");
    const int wave = Battle().GetCurrentWaveIndex();
    // Tracks waves 10, 20, 30 and 40 of the stage; wave 20 sends "start_c2w20_boss".
    if (Battle().GetCurrentStageIndex() == kTrackedStage && wave > 0 && wave <= 40 && wave % 10 == 0)
        analytics::TrackEvent(Format("start_c2w{0}_boss", wave));
    OnDestroyCallBack.Add(this, [this] { RestoreSpeedUp(); });
}

void UI_Supply::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) {
        // The panels register their own nodes with the key control, not the window's, so each
        // existing one is removed by its node.
        for (const Component* panel :
             {static_cast<const Component*>(NomarlSupply.Get()), static_cast<const Component*>(ArmsDealers.Get()),
              static_cast<const Component*>(VideoSupply.Get())}) {
            if (panel) keys->removeUIWindow(Handle(&panel->GetNode()));
        }
    }
    // The panel's end step first: it may ask to keep the scene fast.
    UI_WindowBase::OnDisposed();
    if (!HasManager()) return;
    if (mNotCallDestoryPause_) {
        // The tween is stopped before the scale is set, since a pause still easing in could
        // overwrite the fast scale.
        Manager<GamePause>().StopPauseGameTween();
        Time::SetScale(kSpeedUpScale);
    } else {
        Manager<GamePause>().PauseGame(false, kPauseSeconds, Ease::eOutSine);
    }
    Battle().mNeedShowPauseUIWhenLoseFocus_ = NeedShowPauseUIWhenLoseFocusBak_;
}

REGISTER_CLASS(UI_Supply, UI_WindowBase);

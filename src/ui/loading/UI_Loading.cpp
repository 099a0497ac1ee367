/*
 * Picks, once on creation, which scene transition runs and gives it the progress bar. The choice
 * rests on the game state held by CurrentBattle, so that state must be set before this window is
 * initialised. Init also publishes the window as the shared instance, covers the screen in black
 * while the tutorial's move flag is unset, shows a tip and drops the back-key registrations.
 */
#include "ui/loading/UI_Loading.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kCaptionHoldSeconds = 0.7f;
constexpr float kCaptionFadeSeconds = 0.3f;

}  // namespace

void UI_Loading::Init() {
    sInstance_ = Handle(this);
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    if (!Manager<TutorialFlags>().mBattleTutorialMoveTag_) ShowFirstBattleCover();
    Log::Info("kpz==== UI_Loading Init Start");
    StartTransition();
    if (Text_TMP_Tips_New) Text_TMP_Tips_New->SetText(Running<Tips>().GetGameTipsText());
    BackKeyControl::GetInstance()->removeAllUIWindow();
    Log::Info("kpz==== UI_Loading Init End");
}

void UI_Loading::ShowFirstBattleCover() {
    PanelBlack->SetActive(true);
    TextStr->GetNode().SetActive(true);
    StartRoutine(FadeCaption());
}

// Only the caption fades, while the black panel stays: 0.7 s of hold and 0.3 s of fade take it
// away about one second after Init.
Routine UI_Loading::FadeCaption() {
    co_await Seconds(kCaptionHoldSeconds);
    co_await Tween(this).Fade(*TextStr, 0.f, kCaptionFadeSeconds);
}

void UI_Loading::StartTransition() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    SceneTransitions& transitions = Manager<SceneTransitions>();
    // Each route reports its own number, which does not follow the order of the cases: ready 1,
    // end of play 2, normal 3, splash 4.
    switch (battle.GetGameState()) {
        case GameState::eNormal:
            analytics::TrackEvent("UI_Loading", "value,3");
            return transitions.DoBackMainMenuLogic(PB_Loading);
        case GameState::eReadyPlay:
            analytics::TrackEvent("UI_Loading", "value,1");
            return transitions.DoReadyPlayLogic(PB_Loading);
        case GameState::eEndPlay:
            analytics::TrackEvent("UI_Loading", "value,2");
            // In these two modes the stage index already held goes through its setter again before
            // the menu logic starts.
            if (battle.IsMode(GameModeType::eActivityMode) || battle.IsMode(GameModeType::eFirstPlayMode)) {
                battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
            }
            return transitions.DoBackMainMenuLogic(PB_Loading);
        case GameState::eGoToSplash:
            analytics::TrackEvent("UI_Loading", "value,4");
            return transitions.DoGoToSplashLogic(PB_Loading);
        // Any other state starts no transition, and the bar is handed to nobody.
        default:
            return;
    }
}

void UI_Loading::OnDisposed() {
    *sInstance_ = nullptr;
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Loading, UI_WindowBase);

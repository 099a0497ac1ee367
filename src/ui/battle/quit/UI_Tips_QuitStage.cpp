/*
 * Pauses the battle, asks whether to leave it, and on a yes ends it in the way its mode needs. The
 * quit button hangs QuitBattle on the window's destruction and removes the window, so the leaving
 * itself runs in static methods that need no window. Homeland and expedition battles are set to
 * eEndPlay here and leave through CloseCurtain, the expedition after a report to the server if
 * there is one to make; the others go to OpenSettlement.
 */
#include "ui/battle/quit/UI_Tips_QuitStage.h"

#include "data/expedition/ExpeditionModeData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GamePause.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/BattleModeEnd.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "ops/modes/ExpeditionOps.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kPauseSeconds = 0.01f;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// Without settled, the coins are not used and BattleModeEnd is not told, but the expedition's
// screen is still asked for and the curtain still closes.
void EndInExpeditionMap(int coins, bool settled) {
    Battle().SetGameState(GameState::eEndPlay);
    Running<ModeCatalogue>().IsShowExpeditionMainUI = true;
    if (settled) Running<BattleModeEnd>().ExpeditionBattleOverDeal(false, coins);
    CloseCurtain();
}

}  // namespace

void UI_Tips_QuitStage::Init() {
    CurrentBattle& battle = Battle();
    NeedShowPauseUIWhenLoseFocusBak_ = battle.mNeedShowPauseUIWhenLoseFocus_;
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    Manager<GamePause>().PauseGame(true, kPauseSeconds);
    // Shared by the continue button and the back key, so that both merely close the window.
    const auto keepPlaying = [this] {
        Battle().IsClickResponse = false;
        if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
    };
    if (Btn_Continue) Btn_Continue->OnClick.Add(this, keepPlaying);
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), keepPlaying);
    if (Btn_Quit) {
        Btn_Quit->OnClick.Add(this, [this] {
            // Disabled first, because a second tap would add a second QuitBattle to the callback.
            Btn_Quit->SetInteractable(false);
            OnDestroyCallBack.Add(this, [] { QuitBattle(); });
            UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true);
        });
    }
}

void UI_Tips_QuitStage::OnDisposed() {
    // With the managers gone there is no battle left to resume, but the back key is still released
    // below.
    if (HasManager()) {
        Manager<GamePause>().PauseGame(false, kPauseSeconds);
        Battle().mNeedShowPauseUIWhenLoseFocus_ = NeedShowPauseUIWhenLoseFocusBak_;
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

void UI_Tips_QuitStage::QuitBattle() {
    // The window can also be destroyed while the managers are being torn down.
    if (!HasManager()) return;
    CurrentBattle& battle = Battle();
    // A battle already left is not left again: an expedition's quit waits for its report's answer while the battle
    // plays on, and its pause window can be opened anew meanwhile.
    if (battle.GetGameState() == GameState::eEndPlay) return;
    if (battle.IsMode(GameModeType::eHomelandMode)) {
        battle.SetGameState(GameState::eEndPlay);
        Manager<HomelandRaid>().IsNeedShowMainHomelandUI_ = true;
        return CloseCurtain();
    }
    if (!battle.IsMode(GameModeType::eActivityMode)) {
        // The stage is -1 in the first-play mode. The wave is counted from 1, so stage 12 left at
        // wave index 0 is tracked as "level,12-1". Activity battles send no such event.
        const int stage = battle.IsMode(GameModeType::eFirstPlayMode) ? -1 : battle.GetCurrentStageIndex();
        analytics::TrackEvent("quitnumber", Format("level,{0}-{1}", stage, battle.GetCurrentWaveIndex() + 1));
    }
    facets::CurrentManager().StopAllRoutines();
    // The expedition is told by its stage kind and not by a game mode, so it gets past the mode
    // checks above.
    if (battle.CurrentStageKind() == ActivityType::eExpedition) return QuitExpedition();
    OpenSettlement();
}

void UI_Tips_QuitStage::QuitExpedition() {
    // The battle ends here, not at the answer: until then it plays on, and its plane falling or its wave ending would
    // report it a second time.
    Battle().SetGameState(GameState::eEndPlay);
    // Without TCP there is no answer to wait for, so the battle is settled at once with no coins.
    if (!*SessionFlags::IsUseTcp) return EndInExpeditionMap(0, true);
    const auto& waves = Manager<BattleScore>().mNormalLevelWaveDataList_;
    // With no wave data there is nothing to report, and waves.front() below would be undefined on
    // an empty list.
    if (waves.empty()) return EndInExpeditionMap(0, false);
    const auto& cell = Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
    // A missing map cell is reported as event type 0.
    ExpeditionOps::ExpeditionModeOverAboutData(
        cell ? static_cast<int>(cell->mExpeditionEventType_) : 0, Running<BattleDrops>().GetPlayerGoldInBattleScene(),
        Manager<ExpeditionRun>().DifficultyLetter(), waves.front(), Running<BattleTally>().mExpInBattle_,
        [](bool success, int coinCount, int, int, auto) {
            // The coins settled are those of the server's answer, not the gold sent with the
            // report.
            if (success) return EndInExpeditionMap(coinCount, true);
            // A stopped battle has no way out but this one, so a refusal leaves as an empty battle would.
            Running<Tips>().ShowTips(Tips::kSilentTip);
            EndInExpeditionMap(0, false);
        });
}

REGISTER_CLASS(UI_Tips_QuitStage, UI_WindowBase);

/*
 * Asks whether to go on with a saved battle. Confirm enters the stage again with the server,
 * through EndlessOps or CampaignOps, and on a yes takes over the drops and calls Resume, which
 * readies the battle and closes the curtain. Cancel lets the save go, with or without telling the
 * server. SetControlsEnabled locks the buttons and the back key while an answer is awaited, and
 * mClosing_ marks that the window is on its way out.
 */
#include "ui/battle/resume/UI_ResumeGame.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/session/SessionFlags.h"
#include "game/sync/Tips.h"
#include "ops/account/AccountOps.h"
#include "ops/campaign/CampaignOps.h"
#include "ops/modes/EndlessOps.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

}  // namespace

void UI_ResumeGame::Init() {
    // The action captures nothing of the window, so it can run on the next frame even if the
    // window is gone by then.
    CallAfter(NextFrame(), [] { UI_Manager::GetInstance()->OnWindowRemoved(UILayer::kPopUp, 1); });
    if (Btn_Cancel) Btn_Cancel->OnClick.Add(this, [this] { Cancel(true); });
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    // The back key cancels without telling the server, unlike the cancel button.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Cancel(false); });
}

void UI_ResumeGame::Update() {
    const auto tutor = UI_TutorManager::GetInstance();
    if (mClosing_ || !tutor || !tutor->IsTutoring()) return;
    // Only closed: the saved battle stays for another time.
    mClosing_ = true;
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_ResumeGame::SetControlsEnabled(bool enabled) {
    for (const auto* button : {&Btn_Cancel, &Btn_Confirm}) {
        if (*button) (*button)->SetInteractable(enabled);
    }
    if (enabled) {
        BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Cancel(false); });
    } else {
        // The window stays registered with an empty action, so that a back press does not cancel
        // while the server is being asked.
        BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [] {});
    }
}

void UI_ResumeGame::Cancel(bool tellServer) {
    // A window that is already closing, for a tutorial too, must not drop the save.
    if (mClosing_) return;
    mClosing_ = true;
    SetControlsEnabled(false);
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
    // The server is told only if the cancel button was used and TCP is on; otherwise the save is
    // let go locally.
    if (!tellServer || !*SessionFlags::IsUseTcp) return Manager<SavedBattle>().LetGoUntold();
    Manager<SavedBattle>().ResetBattleData(true);
    AccountOps::ResetGameStatus();
}

void UI_ResumeGame::Confirm() {
    SetControlsEnabled(false);
    // The answer may come after the window is gone, so a handle is kept instead of a bare pointer.
    // In that case neither the drops nor the battle are touched.
    const auto entered = [self = Handle(this)](bool success, CampaignOps::DropList drops,
                                               CampaignOps::DropList firstDrops) {
        if (!self) return;
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            // The player may try again, or let the battle go.
            return self->SetControlsEnabled(true);
        }
        // The drops are taken over before Resume sets the battle going, so that it starts with the
        // server's lists.
        Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        self->Resume();
    };
    if (Battle().IsMode(GameModeType::eEndlessMode)) {
        // The endless answer carries one drop list, so an empty one stands in for the first drops.
        EndlessOps::EndlessEnterNew(
            [entered](bool success, CampaignOps::DropList drops) { entered(success, drops, CampaignOps::DropList{}); },
            false);
    } else {
        CampaignOps::NormalLevelEnterNew(Battle().mCurrentStageIndex_, false, entered);
    }
}

void UI_ResumeGame::Resume() {
    // Set before the window runs out, so that Update does not close it a second time if a tutorial
    // starts.
    mClosing_ = true;
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
    CurrentBattle& battle = Battle();
    battle.SetGameState(GameState::eReadyPlay);
    // The state and the tag are both set before the curtain closes, so that the battle behind it
    // is already marked as resumed.
    battle.mResumeGameTag = true;
    CloseCurtain();
}

void UI_ResumeGame::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_ResumeGame, UI_WindowBase);

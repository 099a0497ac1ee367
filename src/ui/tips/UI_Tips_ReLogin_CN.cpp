/*
 * Lets the player keep the session or sign out. No and the back key both go through Dismiss, while
 * yes logs out, saves the archive and has BackEnd run GoSplash, which loads the splash scene and
 * removes the old game manager.
 */
#include "ui/tips/UI_Tips_ReLogin_CN.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Window.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/GameStart.h"
#include "game/session/SceneTransitions.h"
#include "net/http/BackEnd.h"
#include "save/PlayerArchive.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_Tips_ReLogin_CN::Init() {
    Btn_No->OnClick.Add(this, [this] { Dismiss(); });
    const Handle<UI_Tips_ReLogin_CN> self(this);
    // The handle is checked because the back key control holds this action apart from the window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self] {
        if (self) self->Dismiss();
    });
    Btn_Yes->OnClick.Add(this, [] {
        GameStart::Logout();
        Manager<PlayerArchive>().SaveArchiveData();
        // The window goes with this scene; the routine must outlive it.
        BackEnd::GetInstance()->StartRoutine(GoSplash());
    });
}

void UI_Tips_ReLogin_CN::Dismiss() {
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
    if (const Handle<UI_Window> window = GetComponent<UI_Window>()) window->RunOutAction();
}

// Static, so it holds no pointer to the window that the scene change destroys.
Routine UI_Tips_ReLogin_CN::GoSplash() {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(SceneTransitions::kSplashScene);
    co_await Until([load] { return load->done; });
    // The splash makes a manager of its own.
    if (const Handle<GameManager> manager = GameManager::GetInstance()) {
        // Waits for the load to finish first, then switches the old manager off and destroys it at
        // once instead of leaving it beside the new one.
        manager->SetEnabled(false);
        manager->GetNode().DestroyNow();
    }
}

void UI_Tips_ReLogin_CN::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_ReLogin_CN, UI_WindowBase);

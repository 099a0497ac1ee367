/*
 * Offers to leave the game or stay. The continue button, a tap on the backdrop and the back key
 * share one path, Continue, which closes the window, while Exit saves and then quits. The back
 * key's registration lasts from Init to OnDisposed.
 */
#include "ui/widgets/session/UI_Tips_ExitGame.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "save/PlayerArchive.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_Tips_ExitGame::Init() {
    Btn_Exit->OnClick.Add(this, [this] { Exit(); });
    Btn_Continue->OnClick.Add(this, [this] { Continue(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { Continue(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Continue(); });
}

void UI_Tips_ExitGame::Continue() {
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_Tips_ExitGame::Exit() {
    // The save comes before ForceQuit, since nothing after the quit can be relied on to run.
    if (HasManager()) Manager<PlayerArchive>().SaveArchiveData();
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, NAME, true);
    KeloSdk::Instance().ForceQuit();
}

void UI_Tips_ExitGame::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Tips_ExitGame:]{}", text);
}

void UI_Tips_ExitGame::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
}

REGISTER_CLASS(UI_Tips_ExitGame, UI_WindowBase);

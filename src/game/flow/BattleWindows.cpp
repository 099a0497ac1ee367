/*
 * Opens a battle's windows by name through UI_Manager and hands them back as nodes, which lets a
 * routine wait with UntilDestroyed until the window is gone. Story dialogs and the closing of the
 * curtain go through the session's own objects instead.
 */
#include "game/flow/BattleWindows.h"

#include "game/flow/show/GameSounds.h"
#include "game/session/NoticeWindows.h"
#include "game/session/SessionScreens.h"

Handle<Node> OpenBattleWindow(std::string_view name, std::string_view layer) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
}

Wait ShowAndWait(std::string_view name, std::string_view layer) {
    return UntilDestroyed(OpenBattleWindow(name, layer));
}

Handle<Node> OpenDialog(std::string_view dialog) {
    const Handle<UI_WindowBase> story = Notices().OpenDialog(dialog);
    return story ? Handle<Node>(&story->GetNode()) : Handle<Node>();
}

Wait WarnOfBoss() {
    // The music changes before the window opens, so the wait that is returned covers the warning
    // alone.
    Manager<GameSounds>().PlayBGMInBattleScene(true);
    return ShowAndWait("UI_BossWarning");
}

namespace {
constexpr std::string_view kSettlement = "UI_GameOver";
}  // namespace

bool SettlementIsOpen() {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist(kSettlement);
}

void OpenSettlement() {
    // A revive offer can run out under the pause window, whose quit would then settle the same battle again.
    if (SettlementIsOpen()) return;
    OpenBattleWindow(kSettlement);
}

void CloseCurtain() {
    Screens().CloseCurtain();
}

void LiftCurtain() {
    UI_Manager::Refresh("UI_LoadingOpen");
}

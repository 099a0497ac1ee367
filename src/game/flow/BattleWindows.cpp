#include "game/flow/BattleWindows.h"

#include "framework/NotBuiltYet.h"
#include "game/flow/show/GameSounds.h"

Handle<Node> OpenBattleWindow(std::string_view name, std::string_view layer) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
}

Wait ShowAndWait(std::string_view name, std::string_view layer) {
    return UntilDestroyed(OpenBattleWindow(name, layer));
}

Handle<Node> OpenDialog(std::string_view dialog) {
    const Handle<Node> window = OpenBattleWindow("UI_Dialog");
    if (window) NotBuiltYet("UI_Dialog");
    return window;
}

Wait WarnOfBoss() {
    Manager<GameSounds>().PlayBGMInBattleScene(true);
    return ShowAndWait("UI_BossWarning");
}

void OpenSettlement() {
    OpenBattleWindow("UI_GameOver");
}

void CloseCurtain() {
    if (OpenBattleWindow("UI_LoadingSpine")) NotBuiltYet("UI_LoadingSpine::ShowClose");
}

void LiftCurtain() {
    UI_Manager::Refresh("UI_LoadingOpen");
}

#include "game/flow/BattleWindows.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/menu/tips/UI_Dialog.h"

#include <stdexcept>

#include "game/flow/show/GameSounds.h"

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const BattleWindows* gWindows = nullptr;

}  // namespace

BattleWindows::Source::Source(const BattleWindows& windows) {
    gWindows = &windows;
}

const BattleWindows& BattleScreen() {
    if (!gWindows) throw std::logic_error("no layer answers what the battle asks of its windows");
    return *gWindows;
}

Handle<Node> OpenBattleWindow(std::string_view name, std::string_view layer) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
}

Wait ShowAndWait(std::string_view name, std::string_view layer) {
    return UntilDestroyed(OpenBattleWindow(name, layer));
}

Handle<Node> OpenDialog(std::string_view dialog) {
    const Handle<Node> window = OpenBattleWindow(UI_Dialog::NAME);
    if (const auto story = window ? window->GetComponent<UI_Dialog>() : nullptr) story->Init(dialog);
    return window;
}

Wait WarnOfBoss() {
    Manager<GameSounds>().PlayBGMInBattleScene(true);
    return ShowAndWait("UI_BossWarning");
}

void OpenSettlement() {
    // A revive offer can run out under the pause window, whose quit would then settle the same battle again.
    constexpr std::string_view kSettlement = "UI_GameOver";
    const auto windows = UI_Manager::GetInstance();
    if (windows && windows->IsWindowExist(kSettlement)) return;
    OpenBattleWindow(kSettlement);
}

void CloseCurtain() {
    const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>();
    if (curtain) curtain->ShowClose();
}

void LiftCurtain() {
    UI_Manager::Refresh("UI_LoadingOpen");
}

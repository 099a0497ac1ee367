/*
 * Keeps the open windows in order of registration and sends each back key press to one of them.
 * uiWindowAndCallFunc_ holds the closing actions and UiWindowList_ the order; registering and
 * removing change both together. With two or more windows, Update runs the last one's action; with
 * a single one, it goes to OnBaseScreen instead. The click flag lives in CurrentBattle, and
 * removing a window sets it again.
 */
#include "ui/widgets/input/BackKeyControl.h"

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/StageCatalogue.h"

namespace {

constexpr std::string_view kMainMenu = "UI_MainMenu";
constexpr std::string_view kBattleHud = "UI_InGame";

void Announce() {
    if (*BackKeyControl::mOpenOrCloseUICallBack) (*BackKeyControl::mOpenOrCloseUICallBack)();
}

}  // namespace

// A new window enters both lists, while a known one only has its action replaced, so it does not
// move to the top.
void BackKeyControl::registUIWindow(Handle<Node> window, Action action) {
    const auto found = std::ranges::find(uiWindowAndCallFunc_, window, &std::pair<Handle<Node>, Action>::first);
    if (found != uiWindowAndCallFunc_.end()) {
        found->second = std::move(action);
    } else {
        uiWindowAndCallFunc_.emplace_back(window, std::move(action));
        UiWindowList_.push_back(window);
    }
    Announce();
}

void BackKeyControl::removeUIWindow(Handle<Node> window) {
    // Runs before the lookup, so clicks are answered again even when the window was never
    // registered.
    SetClickResponse(true);
    const auto found = std::ranges::find(uiWindowAndCallFunc_, window, &std::pair<Handle<Node>, Action>::first);
    if (found == uiWindowAndCallFunc_.end()) return;
    uiWindowAndCallFunc_.erase(found);
    std::erase(UiWindowList_, window);
    Announce();
}

// Unlike the single removal, this one does not call Announce, so a listener that counts windows
// hears nothing of it.
void BackKeyControl::removeAllUIWindow() {
    SetClickResponse(true);
    uiWindowAndCallFunc_.clear();
    UiWindowList_.clear();
    mPauseLogic_ = false;
}

// Removes nothing by itself: the entry goes when the closed window calls removeUIWindow. An empty
// action leaves the window in place.
void BackKeyControl::removeMostTopUIWindow() {
    if (UiWindowList_.empty()) return;
    const auto found =
        std::ranges::find(uiWindowAndCallFunc_, UiWindowList_.back(), &std::pair<Handle<Node>, Action>::first);
    if (found == uiWindowAndCallFunc_.end() || !IsClickResponse()) return;
    // A copy: the action closes the window, which unregisters it and so erases this entry.
    if (const Action action = found->second) action();
}

void BackKeyControl::Update() {
    // The key is ignored while paused and during a tutorial step; the press is not kept for later.
    if (!Input::WasPressed(Key::eBack) || mPauseLogic_) return;
    if (const auto tutor = UI_TutorManager::GetInstance(); tutor && tutor->IsTutoring()) return;
    // With a menu and a shop registered, the shop's action runs. Once only the menu is left, its
    // action is not used and its name decides.
    if (UiWindowList_.size() > 1) {
        removeMostTopUIWindow();
    } else if (UiWindowList_.size() == 1 && UiWindowList_.front()) {
        OnBaseScreen(*UiWindowList_.front());
    }
}

// A lone window with neither of the two names gets no response. The quit prompt opens even while
// clicks are not answered; the pause window does not.
void BackKeyControl::OnBaseScreen(const Node& window) {
    const auto windows = UI_Manager::GetInstance();
    if (window.Name() == kMainMenu) {
        windows->CreateAndAddWindowByName("UI_Tips_ExitGame", UILayer::kPopUp);
        return;
    }
    if (window.Name() != kBattleHud || !windows->IsWindowExist(kBattleHud) || !IsClickResponse()) return;
    // Duels run on both players' machines at once and the homeland's raids against a clock: neither pauses.
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    // Without stage data the battle does not count as a duel.
    const bool duel = stage && stage->mActivityType_ == ActivityType::ePvp;
    if (duel || Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode)) return;
    windows->CreateAndAddWindowByName("UI_Pause", UILayer::kTopMost);
}

void BackKeyControl::SetClickResponse(bool respond) {
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = respond;
}

bool BackKeyControl::IsClickResponse() {
    // Without a manager there is no flag to read, and clicks count as answered.
    return !HasManager() || Manager<CurrentBattle>().IsClickResponse;
}

REGISTER_CLASS(BackKeyControl, Component);

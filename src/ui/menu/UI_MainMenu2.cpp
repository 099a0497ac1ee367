#include "ui/menu/UI_MainMenu2.h"

#include "engine/core/data/Register.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/flow/CurrentBattle.h"
#include "ui/loading/UI_LoadingSpine.h"

namespace {

constexpr int kModelPage = 1;

}  // namespace

Handle<::HVPageView> UI_MainMenu2::HVPageView() {
    if (!_pageView) _pageView = GetComponentInChildren<::HVPageView>();
    return _pageView;
}

void UI_MainMenu2::Init() {
    Btn_StartGame->OnClick.Add(this, [this] { StartGame(); });
    if (const Handle<::HVPageView> pages = HVPageView()) {
        pages->OnPageEnterEvent.Add(this, [this](int page, Handle<Node> node) { OnPageEnter(page, node); });
        pages->OnPageExitEvent.Add(this, [this](int page, Handle<Node> node) { OnPageExit(page, node); });
    }
}

void UI_MainMenu2::OnPageEnter(int page, Handle<Node>) {
    if (page != kModelPage) return;
    InputControl::Instance()->EVENT_MOUSE_DRAG.Add(this, [this](Vec2 drag) { DragPlane(drag); });
}

void UI_MainMenu2::OnPageExit(int page, Handle<Node>) {
    if (page == kModelPage && InputControl::CheckInstance())
        InputControl::Instance()->EVENT_MOUSE_DRAG.RemoveOwner(this);
}

void UI_MainMenu2::DragPlane(Vec2 drag) {
    RI_HeroModelView->SetLocalRotation(RI_HeroModelView->LocalRotation() * AngleAxis(-drag.x, kUp));
}

void UI_MainMenu2::StartGame() {
    Btn_StartGame->SetInteractable(false);
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

REGISTER_CLASS(UI_MainMenu2, UI_WindowBase);

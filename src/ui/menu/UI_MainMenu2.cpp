/*
 * Runs a paged menu: start-up wires the start button and the page view's enter and exit events,
 * and each page entered is slid under the viewport by tweening the pages' shared parent. While
 * page 1 is current, mouse drags turn the plane model. That listener is added on entry and removed
 * on exit, so the two events must come in pairs.
 */
#include "ui/menu/UI_MainMenu2.h"

#include "data/hangar/PlayerPlaneData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Image.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kModelPage = 1;
constexpr float kSlideSeconds = 0.3f;

}  // namespace

Handle<::HVPageView> UI_MainMenu2::HVPageView() {
    // Looked up on first use and kept; a lookup that fails is tried again on the next call.
    if (!_pageView) _pageView = GetComponentInChildren<::HVPageView>();
    return _pageView;
}

void UI_MainMenu2::Init() {
    Btn_StartGame->OnClick.Add(this, [this] { StartGame(); });
    // The model page shows the plane that the player flies, not the glyph of any plane.
    const auto picture = RI_HeroModelView->GetComponent<Image>();
    if (const auto plane = HasManager() ? Running<Roster>().GetPlayerPlaneData() : nullptr; plane && picture)
        plane->GetUnLockedIcon(ItemLook::Into(picture));
    if (const Handle<::HVPageView> pages = HVPageView()) {
        pages->OnPageEnterEvent.Add(this, [this](int page, Handle<Node> node) { OnPageEnter(page, node); });
        pages->OnPageExitEvent.Add(this, [this](int page, Handle<Node> node) { OnPageExit(page, node); });
    }
}

void UI_MainMenu2::OnPageEnter(int page, Handle<Node> node) {
    SlideTo(node);
    if (page != kModelPage) return;
    InputControl::Instance()->EVENT_MOUSE_DRAG.Add(this, [this](Vec2 drag) { DragPlane(drag); });
}

void UI_MainMenu2::OnPageExit(int page, Handle<Node>) {
    // Without the removal a second visit would add a second listener, and each drag would turn the
    // plane twice.
    if (page == kModelPage && InputControl::CheckInstance())
        InputControl::Instance()->EVENT_MOUSE_DRAG.RemoveOwner(this);
}

void UI_MainMenu2::SlideTo(const Handle<Node>& page) {
    // The page view lays its pages out side by side and only says which one is current: the content moves under the
    // viewport so that the page entered stands where the one before did.
    const Handle<::HVPageView> pages = HVPageView();
    if (!pages || !page) return;
    const int shown = pages->CurrentPage();
    const Handle<Node> before = shown >= 0 && shown < std::ssize(pages->Pages) ? pages->Pages[shown] : nullptr;
    const Handle<Node> content = page->Parent();
    if (!before || !content || before == page) return;
    // With pages at x 0 and 1080, going from the first to the second gives 0 - 1080, so the
    // content moves 1080 to the left.
    const Vec3 by(before->LocalPosition().x - page->LocalPosition().x, 0.f, 0.f);
    Tween(this).MoveLocal(content, content->LocalPosition() + by, kSlideSeconds).SetEase(Ease::eOutCubic);
}

void UI_MainMenu2::DragPlane(Vec2 drag) {
    RI_HeroModelView->SetLocalRotation(RI_HeroModelView->LocalRotation() * AngleAxis(-drag.x, kUp));
}

void UI_MainMenu2::StartGame() {
    // Disabled before the state changes, so a second press cannot start the battle again.
    Btn_StartGame->SetInteractable(false);
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

REGISTER_CLASS(UI_MainMenu2, UI_WindowBase);

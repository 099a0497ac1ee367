/*
 * Covers the move into the homeland with a timed curtain and runs the caller's callback when that
 * curtain is destroyed. Control passes from PopHomelandLoading through ShowClose and ShowOpen to
 * WaitToOpen, which fills the bar, pauses and plays the opening clip. Update sees the clip end and
 * closes the window, which releases the callback. The bar follows the clock and measures no real
 * loading.
 */
#include "ui/loading/UI_Loading_Home.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "game/flow/show/GameSounds.h"
#include "game/sync/Tips.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/UIScreenShot.h"

namespace {

/// Where the main menu's interface waits while the homeland's windows cover it.
constexpr Vec2 kMenuAside{-2000.f, 0.f};

}  // namespace

void UI_Loading_Home::Init() {
    const Handle<Camera> camera = Camera::Main();
    if (const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr) {
        backdrop->EndShowScreenShot();
        // The menu is moved out of view, not deactivated, and nothing in this class moves it back.
        if (backdrop->mMainUIRectTransform_) backdrop->mMainUIRectTransform_->SetAnchoredPosition(kMenuAside);
    }
    if (Loading_New) Loading_New->SetRealTime(true);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
}

void UI_Loading_Home::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Loading_Home::PlayLoadingSound() const {
    if (HasManager()) Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Loading_String);
}

void UI_Loading_Home::PopHomelandLoading(std::function<void()> callback) {
    const auto curtain = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Loading_Home>(
        NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
    if (!curtain) {
        // Without a curtain the callback runs at once, so the caller's next step is not lost.
        if (callback) callback();
        return;
    }
    // Added before the curtain starts, and moved only here because the branch above still needs
    // it.
    if (callback) curtain->OnDestroyCallBack.Add(std::move(callback));
    curtain->ShowClose(false);
}

void UI_Loading_Home::ShowClose(bool playClosing) {
    PlayLoadingSound();
    if (playClosing) Loading_New->Play(UI_LoadingSpine::kClosing);
    // The draw comes before ShowOpen because WaitToOpen only reads the current tip.
    if (HasManager()) Running<Tips>().RandGameTips();
    ShowOpen();
}

void UI_Loading_Home::ShowOpen() {
    StartRoutine(WaitToOpen(), "WaitToOpen");
}

Routine UI_Loading_Home::WaitToOpen() {
    PB_Loading.SetActive(true);
    if (HasManager()) Text_TMP_Tips_New->SetText(Running<Tips>().GetGameTipsText());
    co_await Until([this] {
        if (PB_Loading->Value() >= 1.f) return true;
        // Fills by one per real second and stops at 1: from 0.98, a frame of 0.05 s gives 1, not
        // 1.03, and the next check ends the wait.
        PB_Loading->SetValue(std::min(1.f, PB_Loading->Value() + Time::RealDelta()));
        return false;
    });
    PB_Loading.SetActive(false);
    Text_TMP_Tips_New.SetActive(false);
    co_await RealSeconds(kPauseSeconds);
    PlayLoadingSound();
    Loading_New->Play(UI_LoadingSpine::kOpening);
    OpTag = true;
    co_await NextFrame();
}

void UI_Loading_Home::Update() {
    // OpTag holds this back until the opening clip has been started, and mClosing_ keeps later
    // frames from calling Close again.
    if (!OpTag || mClosing_ || Loading_New->CurrentState().normalizedTime < 1.f) return;
    mClosing_ = true;
    Close();
}

REGISTER_CLASS(UI_Loading_Home, UI_WindowBase);

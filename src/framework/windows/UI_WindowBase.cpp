/*
 * Takes a window from start to destruction, closing the input shield before Init and opening it
 * again on disposal.
 */
#include "framework/windows/UI_WindowBase.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"

void UI_WindowBase::Show() {
    GetNode().SetActive(true);
    OnShow();
}

void UI_WindowBase::Hide() {
    OnHide();
    GetNode().SetActive(false);
}

void UI_WindowBase::Close(bool destroy) {
    if (!IsAlive()) return;
    // Taken before OnClose, whose override may remove the window itself. A window that no layer
    // lists is then destroyed directly.
    const Handle<Node> window = GetNode();
    OnClose();
    const auto manager = UI_Manager::GetInstance();
    if (manager && manager->RemoveWindowByObj(window)) return;
    if (window) window->Destroy();
}

void UI_WindowBase::OnStarted() {
    // Remembered, so that a later change of InputControlTag cannot leave "Close" without its
    // "Open".
    mShielding_ = InputControlTag;
    if (mShielding_) UI_Manager::Refresh(kShieldGroup, "Close");
    Init();
}

void UI_WindowBase::OnDestroy() {
    Guarded("a window's destruction", [this] { OnDisposed(); });
    // The qualified call skips the override; mDisposed_ makes it harmless if the override has
    // already called the base.
    UI_WindowBase::OnDisposed();
}

void UI_WindowBase::OnDisposed() {
    if (std::exchange(mDisposed_, true) || Engine::Current().IsQuitting()) return;
    OnDestroyCallBack();
    if (mShielding_) UI_Manager::Refresh(kShieldGroup, "Open");
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(GetNode());
}

REGISTER_CLASS(UI_WindowBase, Component, InputControlTag);
REGISTER_METHODS(UI_WindowBase, Show, Hide, Close);

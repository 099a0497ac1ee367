#include "ui/tips/UI_Tips_Network_Error.h"

#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/NetConnecting.h"
#include "ui/tips/NetworkPause.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr std::string_view kBattleHud = "UI_InGame";
constexpr std::string_view kPauseWindow = "UI_Pause";

bool IsOpen(std::string_view window) {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist(window);
}

}  // namespace

void UI_Tips_Network_Error::Init() {
    Btn_Confirm->OnClick.Add(this, [this] { CloseAndRun(true); });
    Btn_Background->OnClick.Add(this, [this] {
        if (mBackgroundCloses_) CloseAndRun(false);
    });
    // A retry set before the start leaves only the confirm button to close the window, the back key included.
    const Handle<UI_Tips_Network_Error> self(this);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), mBackgroundCloses_ ? [self] {
        if (self) self->CloseAndRun(false);
    } : BackKeyControl::Action());
    StartRoutine(PauseUnderBattle());
    // The waiting sign would cover the button that tries again.
    if (HasManager()) Manager<NetConnecting>().PopUpNetConnectingUI(true);
}

void UI_Tips_Network_Error::Update() {
    if (mUpdateAction_) mUpdateAction_();
}

void UI_Tips_Network_Error::SetErrorMsg(std::string_view key) {
    if (!key.empty() && Text_TMP) Text_TMP->SetText(Localizer::Get(key));
}

void UI_Tips_Network_Error::SetConformAction(std::function<void()> action) {
    mConformAction_ = std::move(action);
    mBackgroundCloses_ = false;
}

void UI_Tips_Network_Error::CloseAndRun(bool confirmed) {
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
    std::function<void()> action = confirmed ? std::move(mConformAction_) : nullptr;
    Close();
    if (action) action();
}

Routine UI_Tips_Network_Error::PauseUnderBattle() {
    co_await NextFrame();
    if (IsOpen(kBattleHud)) EaseNetworkPause(true);
}

void UI_Tips_Network_Error::OnDisposed() {
    // The pause window holds its own pause, which this one must not lift.
    if (HasManager() && !IsOpen(kPauseWindow)) EaseNetworkPause(false);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_Network_Error, UI_WindowBase);

/*
 * Pauses a battle and mutes the back key while the window is open, and undoes both when it is
 * disposed. Update counts frames for a single report.
 */
#include "ui/tips/UI_Tips_Network_Connect.h"

#include "engine/core/data/Register.h"
#include "game/state/outlets/Analytics.h"
#include "ui/tips/NetworkPause.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// False as well when there is no window manager.
bool IsOpen(std::string_view window) {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist(window);
}

}  // namespace

void UI_Tips_Network_Connect::Init() {
    if (PausesBattle() && IsOpen("UI_InGame")) EaseNetworkPause(true);
    // The back key does nothing while the game waits.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
}

void UI_Tips_Network_Connect::Update() {
    // Counting stops at 180, so the equality below is met once; at 60 frames a second that is 3 s.
    if (mFrameCount >= kReportFrames) return;
    if (++mFrameCount == kReportFrames) analytics::TrackEvent("show_internet_plane");
}

void UI_Tips_Network_Connect::InitText(std::string_view text) {
    if (!text.empty() && Text_TMP) Text_TMP->SetText(std::string(text));
}

// Asks PausesBattle again, so the variant that never paused lifts nothing.
void UI_Tips_Network_Connect::OnDisposed() {
    // The pause window holds its own pause, which this one must not lift.
    if (PausesBattle() && HasManager() && !IsOpen("UI_Pause")) EaseNetworkPause(false);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_Network_Connect, UI_WindowBase);
REGISTER_CLASS(UI_Tips_Network_Connect_Immediate, UI_Tips_Network_Connect);

/*
 * Drops the game server's link when the window loses the focus, and decides on its return how the
 * game goes on. OnApplicationFocus stamps mLostFocusTime_ once the link is down, and OnFocusBack
 * measures the absence from that stamp. A long absence resets the session and starts the splash; a
 * short one resumes the link and, if a login stands, reconnects. Pausing and quitting save the
 * player's archive, and two helpers run what waits for an advertisement to close.
 */
#include "game/session/AppFocus.h"

#include "engine/core/runtime/Engine.h"
#include "framework/events/EventMgr.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SceneTransitions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "net/http/NetManager.h"
#include "save/PlayerArchive.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr double kMillisPerMinute = 60'000;

int64_t LocalMillis() {
    return Engine::Current().GetClock().UtcMillis();
}

bool IsOpen(std::string_view window) {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist(window);
}

/// "lostFocusCheckTime" in minutes, which may have a fraction.
double LostFocusLimitMinutes() {
    // A remote value of 0 or less counts as not set, and the default of 60 minutes holds.
    const double remote = KeloSdk::Instance().GetRemoteConfigDouble("lostFocusCheckTime");
    return remote > 0 ? remote : AppFocus::kDefaultLostFocusMinutes;
}

}  // namespace

void AppFocus::OnApplicationFocus(bool focused) {
    if (focused) return OnFocusBack();
    OnFocusLost();
    mLostFocusTime_ = LocalMillis();
}

void AppFocus::OnFocusLost() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Pause();
    tcp->Disconnect();
    UI_Manager::Refresh("ChatLeaveRoom");
}

void AppFocus::OnFocusBack() const {
    const double minutes = static_cast<double>(LocalMillis() - mLostFocusTime_) / kMillisPerMinute;
    const double limit = LostFocusLimitMinutes();
    Log::Info("kpz==== OnApplicationFocus back after {} minutes", minutes);
    const auto tcp = PlaneTcpMgr::GetInstance();
    // Strictly longer: with a limit of 60, an absence of exactly 60 minutes still takes the short
    // way below.
    if (minutes > limit) {
        if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->Pause();
        tcp->Resume();
        tcp->Disconnect();
        tcp->Reset();
        Server().Reset();
        // Set before the splash routine is started, so whatever that routine runs already finds
        // it.
        SessionFlags::sDoPreloadLogicDirect_ = true;
        BackEnd::GetInstance()->StartRoutine(SceneTransitions::GoSplash());
        Log::Info("kpz==== OnApplicationFocus back to the splash");
        return;
    }
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // Three conditions must hold: the battle's window is there, no pause window is up yet, and the
    // battle asks for one.
    if (IsOpen("UI_InGame") && !IsOpen("UI_Pause") && battle.mNeedShowPauseUIWhenLoseFocus_) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Pause", UILayer::kTopMost);
    }
    tcp->Resume();
    // Nothing to mend while a link stands or is being made, and without a login there is no
    // session to reconnect.
    if (tcp->IsConnecting() || tcp->IsConnect() || !Server().IsLogin()) return;
    ReconnectAfterShortAbsence();
}

void AppFocus::ReconnectAfterShortAbsence() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (NetManager::CheckNetConnectAndPopTips()) return tcp->TryReconnect();
    // The window ends a lesson that ran when the game went away: the link was dropped unheeded, and nothing ended it.
    tcp->ShowNetworkError();
}

void AppFocus::OnApplicationPause(bool paused) {
    if (paused) Manager<PlayerArchive>().SaveArchiveData();
}

void AppFocus::OnApplicationQuit() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (tcp) {
        tcp->Disconnect();
        tcp->Reset();
    }
    EventMgr::I().Reset();
    Server().Reset();
    Log::Info("kpz==== OnApplicationQuit");
    Manager<PlayerArchive>().SaveArchiveData();
    SessionFlags::ApplicationIsQuit = true;
}

void AppFocus::PushADCloseAction(const std::function<void()>& action) {
    Log::Info("kpz==== PushADCloseAction");
    if (action) action();
}

// The action is taken by value because the coroutine outlives the call: a reference could dangle
// by the time the wait ends.
Routine AppFocus::DoADCloseAction(std::function<void()> action) {
    co_await Until([] { return !*mIsAdShowing; });
    Log::Info("kpz==== DoADCloseAction");
    if (action) action();
}

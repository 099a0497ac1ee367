/*
 * Keeps one waiting indicator in mNetConnectingUI_ and one heartbeat routine under a fixed name.
 * While the indicator is held, removals do nothing; releasing it only clears the hold, and a
 * further call with remove takes it down.
 */
#include "game/session/NetConnecting.h"

#include "framework/windows/UI_Manager.h"
#include "game/session/SessionScreens.h"
#include "net/link/NetConnector.h"

namespace {

constexpr const char* kForceHeartBeatRoutine = "ForceHeartBeatWhenLoginNotComplete";
constexpr double kForceHeartBeatSeconds = 9;

/// The window that says that a network error has given up waiting.
constexpr std::string_view kErrorWindow = "UI_Tips_Network_Error";

const char* IndicatorName(bool immediate) {
    return immediate ? "UI_Tips_Network_Connect_Immediate" : "UI_Tips_Network_Connect";
}

}  // namespace

Handle<Node> NetConnecting::PopUpNetConnectingUI(bool remove, bool immediate, const std::string& message) {
    const auto windows = UI_Manager::GetInstance();
    if (remove) {
        if (mIsAlwaysShowConnecting_) return mNetConnectingUI_;
        if (mNetConnectingUI_) {
            mNetConnectingUI_->Destroy();
        } else if (windows) {
            // With no handle kept, the window is sought by name, so `immediate` must be the same
            // as when it was shown.
            windows->RemoveWindowByName(UILayer::kTopMost, IndicatorName(immediate), true);
        }
        mNetConnectingUI_ = nullptr;
        return {};
    }
    if (mNetConnectingUI_ || Screens().LoadingUp() || !windows) return mNetConnectingUI_;
    // The error window has given up waiting, and its button must stay within reach.
    if (windows->IsWindowExist(kErrorWindow)) return {};
    mNetConnectingUI_ = Screens().ShowConnecting(IndicatorName(immediate), message);
    return mNetConnectingUI_;
}

void NetConnecting::NetConnectingUIContinueShow(bool show) {
    mIsAlwaysShowConnecting_ = show;
    if (show) PopUpNetConnectingUI(false);
}

void NetConnecting::StartForceHeartBeatWhenLoginNotComplete() {
    // The old routine goes first, or two loops would share the flag and both would beat.
    Host().StopRoutine(kForceHeartBeatRoutine);
    Host().StartRoutine(ForceHeartBeatWhenLoginNotComplete(), kForceHeartBeatRoutine);
}

Routine NetConnecting::ForceHeartBeatWhenLoginNotComplete() {
    mForceHeartBeatWhenLoginNotCompleteValue_ = true;
    while (mForceHeartBeatWhenLoginNotCompleteValue_) {
        // The wait precedes the beat, so beats fall at about 9, 18 and 27 seconds; a stop at 20
        // still lets the one at 27 out.
        co_await RealSeconds(kForceHeartBeatSeconds);
        QN::Core::NetConnector::I().SendPacket(QN::Core::NetPacket::Of(QN::Core::NetPacket::TYPE_HEARTBEAT));
    }
}

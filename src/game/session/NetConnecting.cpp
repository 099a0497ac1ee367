#include "game/session/NetConnecting.h"

#include "net/link/NetConnector.h"
#include "ui/loading/UI_Loading.h"
#include "ui/tips/UI_Tips_Network_Connect.h"
#include "ui/tips/UI_Tips_Network_Error.h"

namespace {

constexpr const char* kForceHeartBeatRoutine = "ForceHeartBeatWhenLoginNotComplete";
constexpr double kForceHeartBeatSeconds = 9;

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
            windows->RemoveWindowByName(UILayer::kTopMost, IndicatorName(immediate), true);
        }
        mNetConnectingUI_ = nullptr;
        return {};
    }
    if (mNetConnectingUI_ || *UI_Loading::sInstance_ || !windows) return mNetConnectingUI_;
    // The error window has given up waiting, and its button must stay within reach.
    if (windows->IsWindowExist(UI_Tips_Network_Error::kName)) return {};
    const auto indicator =
        windows->CreateAndAddWindowByName<UI_Tips_Network_Connect>(IndicatorName(immediate), UILayer::kTopMost);
    if (!indicator) return {};
    indicator->InitText(message);
    mNetConnectingUI_ = indicator->Transform();
    return mNetConnectingUI_;
}

void NetConnecting::NetConnectingUIContinueShow(bool show) {
    mIsAlwaysShowConnecting_ = show;
    if (show) PopUpNetConnectingUI(false);
}

void NetConnecting::StartForceHeartBeatWhenLoginNotComplete() {
    Host().StopRoutine(kForceHeartBeatRoutine);
    Host().StartRoutine(ForceHeartBeatWhenLoginNotComplete(), kForceHeartBeatRoutine);
}

Routine NetConnecting::ForceHeartBeatWhenLoginNotComplete() {
    mForceHeartBeatWhenLoginNotCompleteValue_ = true;
    while (mForceHeartBeatWhenLoginNotCompleteValue_) {
        co_await RealSeconds(kForceHeartBeatSeconds);
        QN::Core::NetConnector::I().SendPacket(QN::Core::NetPacket::Of(QN::Core::NetPacket::TYPE_HEARTBEAT));
    }
}

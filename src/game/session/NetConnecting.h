#pragma once

#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: the indicator that the game is waiting for the server, and a heartbeat of the client's own
/// for a connection whose login has not completed.
class NetConnecting : public ManagerFacet {
public:
    /// Shows the indicator, unless one is up or the loading scene is showing; or removes it, unless it is held. Gives
    /// the indicator that is up, if any.
    Handle<Node> PopUpNetConnectingUI(bool remove, bool immediate = false, const std::string& message = {});
    /// The network layer's own error message shows nothing: its windows are opened where the failure is known.
    static Handle<Node> PopUpNetErrorUI(const std::string& message) { return {}; }
    /// Holds the indicator up, and shows it, until released.
    void NetConnectingUIContinueShow(bool show);

    /// Sends a bare heartbeat frame every 9 real seconds until stopped; starting it again begins a new count.
    void StartForceHeartBeatWhenLoginNotComplete();
    /// The beat that is being waited for still goes out; then the routine ends.
    void StopForceHeartBeatWhenLoginNotComplete() { mForceHeartBeatWhenLoginNotCompleteValue_ = false; }

    bool mIsAlwaysShowConnecting_ = false;
    Handle<Node> mNetConnectingUI_;
    /// The forced heartbeat goes on.
    bool mForceHeartBeatWhenLoginNotCompleteValue_ = false;

private:
    Routine ForceHeartBeatWhenLoginNotComplete();
};

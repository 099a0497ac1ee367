#pragma once

#include <string>

#include "game/Facets.h"

/// A facet of GameManager: the indicator that the game is waiting for the server.
class NetConnecting {
public:
    /// Shows the indicator, unless one is up or the loading scene is showing; or removes it, unless it is held. Gives
    /// the indicator that is up, if any.
    Handle<Node> PopUpNetConnectingUI(bool remove, bool immediate = false, const std::string& message = {});
    /// The network layer's own error message shows nothing: its windows are opened where the failure is known.
    static Handle<Node> PopUpNetErrorUI(const std::string& message) { return {}; }
    /// Holds the indicator up, and shows it, until released.
    void NetConnectingUIContinueShow(bool show);

    bool mIsAlwaysShowConnecting_ = false;
    Handle<Node> mNetConnectingUI_;
};

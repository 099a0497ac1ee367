#pragma once

#include "net/link/TcpClientBase.h"

namespace QN::Core {

/// Has no socket, and connects at once.
class TcpClientFake final : public TcpClientBase {
public:
    void Connect(const std::string& address, int port) override { EndConnecting(ConnectResultCode::Success); }
    void DisConnect() override {
        Connected = false;
        Connecting = true;
    }
};

}  // namespace QN::Core

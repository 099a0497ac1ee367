#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "net/wire/NetPacket.h"

namespace QN::Core {

enum class ConnectResultCode { Success = 0, ResolveDNSFailed = 1, TimeOut = 2, ConnectionRefused = 3 };

/// How a client reports. None of them may destroy it.
struct TcpClientCallbacks {
    std::function<void(ConnectResultCode)> OnConnectResult = [](ConnectResultCode) {};
    /// An established connection was lost; DisConnect does not call it.
    std::function<void()> OnDisconnect = [] {};
    std::function<void(NetPacket)> OnRecvNetPacket = [](NetPacket) {};
    /// While this holds, what the server sends waits in the socket.
    std::function<bool()> IsReceiverFull;
};

/// One connection to the game server, as a stream of frames. Destroying it closes its socket.
class TcpClientBase : public TcpClientCallbacks {
public:
    virtual ~TcpClientBase() = default;

    void SetCallbacks(TcpClientCallbacks callbacks) { TcpClientCallbacks::operator=(std::move(callbacks)); }

    virtual void Connect(const std::string& address, int port) {}
    virtual void DisConnect() {}
    virtual void OnUpdate() {}
    virtual void SendPacket(NetPacket packet) {}

    std::atomic<bool> Connected = false;
    std::atomic<bool> Connecting = false;

protected:
    TcpClientBase() = default;

    void EndConnecting(ConnectResultCode result) {
        Connected = result == ConnectResultCode::Success;
        Connecting = false;
        OnConnectResult(result);
    }
};

}  // namespace QN::Core

#pragma once

#include <functional>

#include "framework/collections/ConcurrentQueue.h"
#include "framework/events/EventMgr.h"
#include "net/link/TcpClientSwitch.h"

namespace QN::Core {

/// The raw connection, as the layers above see it. What the client reports becomes NetConnectSuccess, NetConnectFailed
/// or NetDisconnected on the main thread, after the client's own work, so a listener is free to discard the client.
class NetConnector final : public Singleton<NetConnector> {
public:
    void Init() override { Init(false); }
    void Init(bool useMultiThread);
    void OnUpdate() override;
    /// Events that were not raised yet are dropped.
    void Reset();

    /// Received frames go to the NetDispatcher.
    void Connect(const std::string& address, int port);
    void Disconnect() { TcpClientSwitch::I().Disconnect(); }
    bool IsConnected() const { return TcpClientSwitch::I().IsConnected(); }
    bool IsConnecting() const { return TcpClientSwitch::I().IsConnecting(); }

    void SendPacket(NetPacket packet) { TcpClientSwitch::I().SendPacket(std::move(packet)); }
    void SendPacket(uint8_t type, std::string body) { TcpClientSwitch::I().SendPacket(type, std::move(body)); }
    void ReFlushPacket() { TcpClientSwitch::I().ReFlushPacket(); }
    bool Switch(const auto& message) const { return TcpClientSwitch::I().Switch(message); }

    /// Raises the event in OnUpdate. Safe on any thread.
    void RaiseLater(EventType event);

private:
    ConcurrentQueue<std::function<void()>> mTask;
};

}  // namespace QN::Core

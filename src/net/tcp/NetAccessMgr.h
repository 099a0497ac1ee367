#pragma once

#include <map>
#include <optional>

#include "framework/singletons/CoreSingleton.h"
#include "net/tcp/INetHandler.h"
#include "net/tcp/NetServerConfig.h"

namespace QN::Core {

/// Shakes hands on each new connection, echoes the server's heartbeats and notices its silence. It reports on the
/// EventMgr, the handshake's outcome with a ServerHandShakeResponse, and leaves reconnecting to the PlaneTcpMgr.
class NetAccessMgr final : public Singleton<NetAccessMgr>, public INetHandler {
public:
    enum class HandShakeState { None = 0, Connect = 1, Shaking = 2, Complete = 3 };

    NetAccessMgr();

    void Init() override;
    void OnUpdate() override;
    bool HandleNetPacket(const NetPacket& packet) override;
    /// Clears the whole EventMgr, not only its own listeners.
    void Reset();

    void InitNetConfig() {}
    void SetServerByType(NetServerType type);
    void SetServerByType(NetServerConfig server) { CurrServer = std::move(server); }
    void ConnectToServer();
    void DisconnectServer();
    void UpdateHeartBeatTime() { _heartBeatLastTimeStamp = Time::RealNow(); }

    bool IsConnected() const;
    /// The heartbeat is being watched, which is also the sign that requests may be sent.
    bool IsCheckHearBeat() const { return _checkHeartBeat; }
    HandShakeState State() const { return _mHandShakeState; }

    std::optional<NetServerConfig> CurrServer;

private:
    static constexpr double kNever = -1;

    void OnEventNetConnectSuccess() { SendHandShakeReq(); }
    void OnEventNetConnectFailed();
    void OnEventNetDisconnect();
    void SendHandShakeReq();
    void OnRecvServerHandShake(const NetPacket& packet);
    void OnRecvServerHeartBeat(const NetPacket& packet);

    std::map<NetServerType, NetServerConfig> _mConfigDict;
    /// The real seconds of silence that break the link.
    double _heartBeatInterval = 25;
    double _heartBeatLastTimeStamp = kNever;
    bool _checkHeartBeat = false;
    HandShakeState _mHandShakeState = HandShakeState::None;
};

}  // namespace QN::Core

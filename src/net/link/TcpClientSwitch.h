#pragma once

#include <deque>
#include <memory>

#include "framework/singletons/CoreSingleton.h"
#include "net/link/TcpClientBase.h"

namespace QN::Core {

/// Makes and discards the TCP client, and parks the frames that find none connected.
class TcpClientSwitch final : public Singleton<TcpClientSwitch> {
public:
    /// Beyond this many parked frames, the oldest is dropped.
    static constexpr size_t kMaxCachedFrames = 256;

    void Init() override;
    bool Init(bool useMultiThread);
    void OnUpdate() override;
    /// Forgets the clients; the parked frames stay.
    void Reset();

    void Connect(const std::string& address, int port, TcpClientCallbacks callbacks);
    /// The next Connect starts with a new client.
    void Disconnect();
    bool IsConnected() const { return Reporter() && Reporter()->Connected; }
    bool IsConnecting() const { return Reporter() && Reporter()->Connecting; }

    void SendPacket(NetPacket packet);
    /// Sends the body as a data frame, through the client for `type`, or drops it if that is not connected.
    void SendPacket(uint8_t type, std::string body);
    /// The game never calls this: a parked request has timed out, and must not be carried out after all.
    void ReFlushPacket();
    /// Whether the message goes out without the body cipher.
    bool Switch(const auto& message) const { return false; }

    /// A fake client runs beside the real one, and answers for the connection's state.
    const bool EnableFakeServer = false;
    std::deque<NetPacket> NetMessageCache;

private:
    const TcpClientBase* Reporter() const { return (EnableFakeServer ? _mFakeClient : _mClient).get(); }
    TcpClientBase* ConnectedClientFor(uint8_t type) const;

    std::unique_ptr<TcpClientBase> _mFakeClient;
    std::unique_ptr<TcpClientBase> _mClient;
    /// Carries the data frames.
    TcpClientBase* _mCurrClient = nullptr;
    bool _mUseMultiThread = false;
    bool _mInited = false;
};

}  // namespace QN::Core

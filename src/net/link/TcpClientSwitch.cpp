/*
 * Owns the real TCP client, and optionally a fake one beside it, and routes frames to the real
 * one. Connect makes the clients if need be and Disconnect destroys them, so nothing of an old
 * connection's state carries over. A frame that finds no connected client is parked in
 * NetMessageCache, which outlives the clients; only ReFlushPacket takes the parked frames up
 * again.
 */
#include "net/link/TcpClientSwitch.h"

#include "net/link/TcpClientFactory.h"
#include "net/log/D.h"

namespace QN::Core {
namespace {

// A client that exists is kept whatever its kind, so changing from "ST" to "MT" takes a Reset
// first.
bool Ensure(std::unique_ptr<TcpClientBase>& client, std::string_view kind, std::string_view failure) {
    if (!client) client = TcpClientFactory::CreateInstance(kind);
    if (!client) D::Error(failure);
    return client != nullptr;
}

// The fake's result goes to the log alone; the caller's OnConnectResult is given to the real
// client.
void LogFakeFailure(ConnectResultCode code) {
    if (code != ConnectResultCode::Success)
        D::Error("fake client connect failed with error:{0}", static_cast<int>(code));
}

}  // namespace

void TcpClientSwitch::Init() {
    if (!Init(false)) D::Error("tcp client switch init failed.");
}

bool TcpClientSwitch::Init(bool useMultiThread) {
    _mUseMultiThread = useMultiThread;
    if (EnableFakeServer && !Ensure(_mFakeClient, "FAKE", "fake client init failed.")) return false;
    _mInited = useMultiThread ? Ensure(_mClient, "MT", "multi thread tcp client init failed.")
                              : Ensure(_mClient, "ST", "single thread tcp client init failed.");
    _mCurrClient = _mClient.get();
    return _mInited;
}

void TcpClientSwitch::OnUpdate() {
    if (_mFakeClient) _mFakeClient->OnUpdate();
    if (_mClient) _mClient->OnUpdate();
}

void TcpClientSwitch::Reset() {
    // Points into _mClient, so it must not outlive it.
    _mCurrClient = nullptr;
    _mFakeClient.reset();
    _mClient.reset();
    _mInited = false;
}

void TcpClientSwitch::Connect(const std::string& address, int port, TcpClientCallbacks callbacks) {
    if (!_mInited && !Init(_mUseMultiThread)) return;
    if (_mFakeClient) {
        _mFakeClient->SetCallbacks({.OnConnectResult = &LogFakeFailure, .OnRecvNetPacket = callbacks.OnRecvNetPacket});
        _mFakeClient->Connect(address, port);
    }
    // A client at work may be calling its callbacks on another thread.
    if (!_mClient->Connected && !_mClient->Connecting) _mClient->SetCallbacks(std::move(callbacks));
    _mClient->Connect(address, port);
}

void TcpClientSwitch::Disconnect() {
    if (!_mInited) return;
    if (_mFakeClient) _mFakeClient->DisConnect();
    if (_mClient->Connected || _mClient->Connecting) _mClient->DisConnect();
    // Done even when the client was idle, since a TcpClientST whose connect failed cannot be used
    // again.
    Reset();
}

TcpClientBase* TcpClientSwitch::ConnectedClientFor(uint8_t type) const {
    TcpClientBase* client = type == NetPacket::TYPE_DATA ? _mCurrClient : _mClient.get();
    return client && client->Connected ? client : nullptr;
}

void TcpClientSwitch::SendPacket(NetPacket packet) {
    if (TcpClientBase* client = ConnectedClientFor(packet.Type)) return client->SendPacket(std::move(packet));
    // With 256 frames parked, the next one pushes out the first, and the size stays 256.
    if (NetMessageCache.size() >= kMaxCachedFrames) NetMessageCache.pop_front();
    NetMessageCache.push_back(std::move(packet));
}

void TcpClientSwitch::SendPacket(uint8_t type, std::string body) {
    if (TcpClientBase* client = ConnectedClientFor(type)) {
        client->SendPacket(NetPacket::Of(NetPacket::TYPE_DATA, std::move(body)));
    }
}

void TcpClientSwitch::ReFlushPacket() {
    // The cache is emptied first, because SendPacket parks a frame there again when there is still
    // no connection, and growing the deque during the loop would invalidate its iterators.
    for (NetPacket& packet : std::exchange(NetMessageCache, {})) SendPacket(std::move(packet));
}

}  // namespace QN::Core

/*
 * Links the TCP client to the event manager and the dispatcher. Connection results and losses are
 * queued in mTask and raised as events by OnUpdate, while received frames go directly to the
 * NetDispatcher on whichever thread the client calls from.
 */
#include "net/link/NetConnector.h"

#include "net/log/D.h"
#include "net/tcp/NetDispatcher.h"

namespace QN::Core {
namespace {

/// Made after the managers that a client's thread calls, so that it ends the client while they still exist.
struct ClientCloser {
    TcpClientSwitch& clients = TcpClientSwitch::I();
    ~ClientCloser() { clients.Disconnect(); }
};

PerRun<ClientCloser> gCloser;

}  // namespace

void NetConnector::Init(bool useMultiThread) {
    if (!TcpClientSwitch::I().Init(useMultiThread)) D::Error("NetConnector init failed.");
}

void NetConnector::OnUpdate() {
    // Updated before the queue is drained, so an event that the client reports here is raised in
    // the same call.
    TcpClientSwitch::I().OnUpdate();
    while (const auto task = mTask.TryDequeue()) (*task)();
}

void NetConnector::Reset() {
    TcpClientSwitch::I().Reset();
    // Cleared after the client's reset, so that events queued during the reset are dropped too.
    mTask.Clear();
}

void NetConnector::Connect(const std::string& address, int port) {
    NetDispatcher& dispatcher = NetDispatcher::I();
    TcpClientCallbacks callbacks;
    callbacks.OnConnectResult = [this](ConnectResultCode code) {
        RaiseLater(code == ConnectResultCode::Success ? EventType::NetConnectSuccess : EventType::NetConnectFailed);
    };
    callbacks.OnDisconnect = [this] { RaiseLater(EventType::NetDisconnected); };
    callbacks.OnRecvNetPacket = [&dispatcher](NetPacket packet) { dispatcher.OnRecvNetPacket(std::move(packet)); };
    // Holds the client back while the dispatcher is full, so that frames do not pile up faster
    // than they are handled.
    callbacks.IsReceiverFull = [&dispatcher] { return dispatcher.IsFull(); };
    gCloser->clients.Connect(address, port, std::move(callbacks));
}

void NetConnector::RaiseLater(EventType event) {
    mTask.Enqueue([event] { EventMgr::I().SendEvent(event); });
}

}  // namespace QN::Core

/*
 * Runs a TCP connection on a worker thread, which connects and then alternates reading and writing
 * until it is stopped or the connection is lost. Callers queue frames under mStreamMutex_, and the
 * worker sends them on its next round. DisConnect joins the worker, so a callback that called it
 * would make the thread wait for itself.
 */
#include "net/link/TcpClientMT.h"

#include <stdexcept>

#include "net/link/SocketHelper.h"
#include "net/log/D.h"

namespace QN::Core {
namespace {

/// How long a new frame may wait for the thread to notice it.
constexpr int kPollMillis = 5;

}  // namespace

void TcpClientMT::Connect(const std::string& address, int port) {
    if (Connecting) return D::Error("[TcpClientMT] [Connect] Had Connecting");
    if (!wire::Socket::IsIpLiteral(address)) throw std::invalid_argument(address + " is not an IP address");
    DisConnect();
    Connecting = true;
    m_Socket = wire::Socket::Connect(address, port);
    mThread_ = std::jthread([this](const std::stop_token& stop) { Guarded("the TCP thread", [&] { Run(stop); }); });
}

void TcpClientMT::DisConnect() {
    mThread_.request_stop();
    m_Socket.Shutdown();
    // Assigning an empty jthread joins the worker, so the socket is closed and the partial frames
    // are dropped when no other thread uses them.
    mThread_ = {};
    m_Socket.Close();
    mStream_.DropPartialFrames();
    Connected = false;
    Connecting = false;
}

void TcpClientMT::SendPacket(NetPacket packet) {
    if (!Connected) return;
    const std::lock_guard lock(mStreamMutex_);
    mStream_.Queue(std::move(packet));
}

void TcpClientMT::Run(const std::stop_token& stop) {
    wire::Socket::Readiness ready;
    while (!stop.stop_requested() && !ready.canWrite && !ready.hasError) ready = m_Socket.PollConnect(kPollMillis);
    if (stop.stop_requested()) return;
    if (ready.hasError) return EndConnecting(ConnectResultCode::ConnectionRefused);

    SocketHelper::KeepAlive(m_Socket);
    EndConnecting(ConnectResultCode::Success);
    while (!stop.stop_requested() && Exchange()) {
    }
    // A requested stop is not a lost connection, so OnDisconnect is not called for it.
    if (stop.stop_requested()) return;

    Connected = false;
    m_Socket.Shutdown();
    OnDisconnect();
}

bool TcpClientMT::Exchange() {
    constexpr auto kOpen = wire::FrameStream::Status::eOpen;
    // A full receiver is not polled for reading: data left waiting would end the poll at once, and
    // the loop would spin instead of pausing for 5 ms.
    if (m_Socket.Poll(!(IsReceiverFull && IsReceiverFull()), false, kPollMillis).hasError) return false;
    // Reading and sending share no state, so only the queue needs the lock.
    if (mStream_.Read(m_Socket, OnRecvNetPacket, IsReceiverFull).status != kOpen) return false;
    const std::lock_guard lock(mStreamMutex_);
    return mStream_.Write(m_Socket).status == kOpen;
}

}  // namespace QN::Core

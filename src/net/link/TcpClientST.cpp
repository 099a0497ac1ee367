/*
 * Drives a connection from OnUpdate without a thread. Connect starts a host lookup or, for an
 * address looked up before, opens the socket; later updates finish the lookup, then the pending
 * connect, and then read and send. The addresses found are shared by all clients, so a second
 * connect to a host needs no lookup. A lost connection goes through onDisconnect, which cleans up
 * before it tells the owner.
 */
#include "net/link/TcpClientST.h"

#include "net/link/SocketHelper.h"
#include "net/log/D.h"

namespace QN::Core {
namespace {

using Status = wire::FrameStream::Status;

// A socket that is writable sooner is not reported yet: at 0.05 s StepConnect does nothing, and
// the first update at 0.2 s or later reports success. An error does not wait for this.
constexpr double kShortestConnectSeconds = 0.2;

}  // namespace

void TcpClientST::Connect(const std::string& address, int port) {
    if (address.empty()) return D::Error("[TC]{0} address is null or empty.", ClientId);
    if (m_Socket || mLookup_) return D::Error("[TC]{0} has create socket", ClientId);
    mSavedAddress_ = address;
    mSavedPort_ = port;
    Connected = false;
    Connecting = true;
    StartConnectTime = Time::RealNow();

    if (const auto known = _mUrlToIpAddress->find(address); known != _mUrlToIpAddress->end()) {
        return OpenSocket(known->second);
    }
    mLookup_.emplace(address);
    // Handles a lookup that is done already; otherwise StepConnect asks again on each update.
    FinishLookup();
}

void TcpClientST::FinishLookup() {
    if (!mLookup_ || !mLookup_->IsDone()) return;
    // Moved out and reset before a result is reported, because Connect refuses while a lookup is
    // held.
    const HostLookup lookup = std::move(*mLookup_);
    mLookup_.reset();
    if (!lookup.Error().empty()) {
        D::Error(lookup.Error());
        EndConnecting(ConnectResultCode::ResolveDNSFailed);
    } else if (lookup.Addresses().empty()) {
        D::Error("[TC]{0} no host ip : {1}", ClientId, mSavedAddress_);
    } else {
        OpenSocket((*_mUrlToIpAddress)[mSavedAddress_] = lookup.Addresses().front());
    }
}

void TcpClientST::OpenSocket(const std::string& ip) {
    // The clock starts anew here, so a slow lookup does not use up the socket's 20 seconds.
    StartConnectTime = Time::RealNow();
    m_Socket = wire::Socket::Connect(ip, mSavedPort_);
    if (!m_Socket) return EndConnecting(ConnectResultCode::ConnectionRefused);
    SocketHelper::KeepAlive(m_Socket);
}

void TcpClientST::DisConnect() {
    mLookup_.reset();
    m_Socket.Shutdown();
    m_Socket.Close();
    mStream_.DropPartialFrames();
}

void TcpClientST::OnUpdate() {
    if (Connecting && !Connected) return StepConnect();
    if (!Connected || !m_Socket) return;

    processSelect();
    if (m_HasError) return onDisconnect();
    if (m_CanRead) processRead();
    // processRead may just have lost the connection.
    if (Connected) processSend();
}

void TcpClientST::processSelect() {
    if (!m_Socket) return;
    const wire::Socket::Readiness ready = Connected ? m_Socket.Poll(true, false) : m_Socket.PollConnect();
    m_CanRead = ready.canRead;
    m_CanWrite = ready.canWrite;
    m_HasError = ready.hasError;
}

void TcpClientST::StepConnect() {
    const double waited = Time::RealNow() - StartConnectTime;
    if (waited > Timeout) {
        mLookup_.reset();
        return EndConnecting(ConnectResultCode::TimeOut);
    }
    if (mLookup_) return FinishLookup();
    if (!m_Socket) return;

    processSelect();
    if (m_HasError) {
        EndConnecting(ConnectResultCode::ConnectionRefused);
    } else if (m_CanWrite && waited >= kShortestConnectSeconds) {
        EndConnecting(ConnectResultCode::Success);
    }
}

void TcpClientST::processRead() {
    const auto [status, error] = mStream_.Read(m_Socket, OnRecvNetPacket, IsReceiverFull);
    if (status == Status::eOpen) return;
    if (status == Status::eBadHeader) D::Error("[TC]{0} parse message header failed", ClientId);
    if (status == Status::eSocketError) {
        D::Error("[TC]{0} receive return SocketException:{1}", ClientId, wire::SocketErrorText(error));
    }
    onDisconnect();
    // Connect refuses while a socket is held, so this must follow onDisconnect, which closes the
    // old one.
    if (status == Status::eSocketError) Connect(mSavedAddress_, mSavedPort_);
}

void TcpClientST::processSend() {
    const auto [status, error] = mStream_.Write(m_Socket);
    if (status == Status::eOpen) return;
    D::Error("send return SocketException:{0}", wire::SocketErrorText(error));
    onDisconnect();
}

void TcpClientST::onDisconnect() {
    // Cleared before OnDisconnect, so that its handler finds the client disconnected; DisConnect
    // itself leaves the flags alone.
    m_CanRead = m_CanWrite = m_HasError = false;
    Connected = false;
    DisConnect();
    OnDisconnect();
}

}  // namespace QN::Core

#pragma once

#include <mutex>
#include <thread>

#include "net/link/TcpClientBase.h"
#include "net/wire/FrameStream.h"

namespace QN::Core {

/// A client that works its socket on a thread of its own, where its callbacks run too. They must not call it back.
class TcpClientMT final : public TcpClientBase {
public:
    ~TcpClientMT() override { DisConnect(); }

    /// Throws std::invalid_argument unless the address is an IP literal.
    void Connect(const std::string& address, int port) override;
    void DisConnect() override;
    /// Ignored unless connected.
    void SendPacket(NetPacket packet) override;

private:
    void Run(const std::stop_token& stop);
    /// False when the connection is lost.
    bool Exchange();

    wire::Socket m_Socket;
    std::mutex mStreamMutex_;
    wire::FrameStream mStream_;
    std::jthread mThread_;
};

}  // namespace QN::Core

#pragma once

#include <map>
#include <optional>

#include "engine/core/runtime/System.h"
#include "net/link/HostLookup.h"
#include "net/link/TcpClientBase.h"
#include "net/wire/FrameStream.h"

namespace QN::Core {

/// The client that the game uses: polled once a frame on the main thread, where its callbacks run too. After a failed
/// connect it is spent, and must be replaced.
class TcpClientST final : public TcpClientBase {
public:
    /// Real seconds for a connect.
    static constexpr int Timeout = 20;

    void Connect(const std::string& address, int port) override;
    /// Leaves the flags as they are.
    void DisConnect() override;
    void OnUpdate() override;
    /// The frame waits for a connection if there is none.
    void SendPacket(NetPacket packet) override { mStream_.Queue(std::move(packet)); }

    const int ClientId = (*s_ClientId)++;

private:
    void FinishLookup();
    void OpenSocket(const std::string& ip);
    void StepConnect();
    /// Asks the socket, without waiting, whether it is connected while connecting, and then whether it can be read.
    void processSelect();
    void processRead();
    void processSend();
    void onDisconnect();

    static inline engine::PerRun<int> s_ClientId;
    static inline engine::PerRun<std::map<std::string, std::string>> _mUrlToIpAddress;

    std::optional<HostLookup> mLookup_;
    wire::Socket m_Socket;
    wire::FrameStream mStream_;
    /// The last poll's answer.
    bool m_CanRead = false;
    bool m_CanWrite = false;
    bool m_HasError = false;
    double StartConnectTime = 0;
    std::string mSavedAddress_;
    int mSavedPort_ = 0;
};

}  // namespace QN::Core

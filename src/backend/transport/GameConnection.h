#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <deque>
#include <memory>
#include <string>

#include "net/wire/NetPacket.h"

namespace backend {

class GameServer;
struct Push;

/// One client's link. Whatever it sends that breaks the protocol closes this link, and nothing else.
class GameConnection : public std::enable_shared_from_this<GameConnection> {
public:
    GameConnection(GameServer& server, asio::ip::tcp::socket socket);

    void Start();
    void Close();
    bool IsOpen() const { return mSocket_.is_open(); }
    /// Heartbeats, and the end of a link that has gone quiet.
    void Tick(int64_t now);
    /// The account that this link's requests were last served for; empty before the first.
    const std::string& AccountUuid() const { return mAccount_; }
    /// Sends a message unasked, as the client's push listeners read it.
    void SendPush(const Push& push);

private:
    using NetPacket = QN::Core::NetPacket;
    enum class State { eHandshake, eAwaitAck, eReady };

    void Read();
    void TakeFrames();
    /// False when the frame breaks the protocol.
    bool OnFrame(const NetPacket& frame);
    bool OnHandshake(const std::string& json);
    bool OnData(const std::string& cipher);
    void SendData(uint32_t msgType, uint64_t msgId, uint32_t handler, bool refused, const std::string& bytes);
    void Send(uint8_t type, std::string body);
    void Write();

    GameServer& mServer_;
    asio::ip::tcp::socket mSocket_;
    std::array<char, 16384> mChunk_{};
    std::string mReceived_;
    std::deque<std::string> mUnsent_;
    bool mWriting_ = false;

    State mState_ = State::eHandshake;
    std::string mSessionKey_;
    std::string mDevice_;
    std::string mAccount_;
    int64_t mLastHeard_ = 0;
    int64_t mLastBeat_ = 0;
};

}  // namespace backend

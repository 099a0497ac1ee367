#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "net/wire/NetPacket.h"

namespace backend {

class GameServer;
struct Push;
struct ServedReply;

/// One client's link. Whatever it sends that breaks the protocol closes this link, and nothing else.
class GameConnection : public std::enable_shared_from_this<GameConnection> {
public:
    /// The largest handshake that a client sends is some hundreds of bytes.
    static constexpr uint32_t kMostHandshakeBytes = 16 << 10;
    /// Replies that a client has not read; past this it has stopped reading.
    static constexpr size_t kMostUnsentBytes = size_t{8} << 20;
    /// A reply that its peer takes nothing of for this long ends the link: as long as the client itself, which gives a
    /// link up when it hears nothing for two heartbeats and three seconds. A phone on the slowest mobile link still
    /// takes a little of its buffer every second.
    static constexpr int64_t kMostStallMillis = 2 * 10'000 + 3000;
    /// The system's buffer for what the peer has yet to take, which it doubles; it would otherwise grow to megabytes
    /// for a client that never reads. Half a megabyte in flight is more than a phone's link carries in a second.
    static constexpr int kSendBufferBytes = 256 << 10;

    GameConnection(GameServer& server, asio::ip::tcp::socket socket, std::string address);

    void Start();
    void Close();
    bool IsOpen() const { return mSocket_.is_open(); }
    /// Heartbeats, and the end of a link that has gone quiet, or that takes too long over a handshake or a frame.
    void Tick(int64_t now);
    /// The account that this link's requests were last served for, or that its handshake's device owns; empty before
    /// either.
    const std::string& AccountUuid() const { return mAccount_; }
    /// Sends a message unasked, as the client's push listeners read it.
    void SendPush(const Push& push);

    const std::string& Address() const { return mAddress_; }
    /// Since when the link has waited on its peer for the rest of its handshake, for its login or for the rest of a
    /// frame; nothing while it has all that it asked for.
    std::optional<int64_t> WaitingSince() const;
    /// When the link began, on the heartbeat clock.
    int64_t Started() const { return mStarted_; }
    /// When its peer last sent anything, on the heartbeat clock.
    int64_t LastHeard() const { return mLastHeard_; }
    /// When its peer last asked for something (a request served), or else when it began, on the heartbeat clock.
    int64_t LastAsked() const { return mLastAsked_; }
    /// What it holds for its peer: the part of a frame that has come, and the replies not yet sent.
    size_t BufferedBytes() const { return mReceived_.size() + mUnsentBytes_; }

private:
    using NetPacket = QN::Core::NetPacket;
    enum class State { eHandshake, eAwaitAck, eReady };

    void Read();
    void OnBytes(size_t bytes);
    /// False when the frame cannot be taken whatever its body: the cheap checks, before its bytes are held.
    bool MayCome(const NetPacket& header) const;
    /// Serves the next whole frame that has come, if any, and then the rest a turn later; reads more once none is
    /// whole.
    void TakeFrames();
    /// False when the frame breaks the protocol.
    bool OnFrame(const NetPacket& frame);
    bool OnHandshake(const std::string& json);
    bool OnData(const std::string& cipher);
    /// Sends a request's reply and what its handler sends unasked.
    void OnServed(uint64_t id, uint32_t handler, const ServedReply& served);
    /// The link's account, from its handshake or its first request served.
    void SetAccount(const std::string& uuid);
    void SendData(uint32_t msgType, uint64_t msgId, uint32_t handler, bool refused, const std::string& bytes);
    void Send(uint8_t type, std::string body);
    void Write();

    GameServer& mServer_;
    asio::ip::tcp::socket mSocket_;
    std::array<char, 16384> mChunk_{};
    std::string mReceived_;
    std::deque<std::string> mUnsent_;
    size_t mUnsentBytes_ = 0;
    /// What of the first unsent frame its peer has taken.
    size_t mFrontSent_ = 0;
    /// Since when the peer has taken nothing of the replies that wait for it; nothing while none waits.
    std::optional<int64_t> mStalledSince_;
    bool mWriting_ = false;
    std::string mAddress_;

    State mState_ = State::eHandshake;
    std::string mSessionKey_;
    std::string mDevice_;
    std::string mAccount_;
    int64_t mLastHeard_ = 0;
    int64_t mLastAsked_ = 0;
    int64_t mLastBeat_ = 0;
    int64_t mStarted_ = 0;
    int64_t mFrameStarted_ = 0;
    /// A report of this link waits for its battle's flight: nothing more of the link is served until its reply.
    bool mAwaitingReply_ = false;
};

}  // namespace backend

#pragma once

#include <google/protobuf/message.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/FrameStream.h"
#include "net/wire/Socket.h"
#include "protocol/Message.pb.h"

/// A second device, written from the wire alone: it speaks to a game server with blocking waits, so that tests can
/// drive several at once, or a server in another process, without the game's transport.
class WireClient {
public:
    struct Reply {
        QN::Core::Message::MessageHeader header;
        std::string payload;
        bool Refused() const { return header.msgstatus() == QN::Core::Message::Error; }
        uint32_t Code() const;
    };

    /// Connects and shakes hands as the device with this token, `slowBy` after the link is up, as a phone on a slow
    /// network would. Throws when the server does not accept it. A server in this thread, such as the game's own, is
    /// served by `pump` while the client waits.
    WireClient(int port, const std::string& publicKeyXml, std::string deviceToken, std::function<void()> pump = {},
               std::chrono::milliseconds slowBy = {});

    /// The first frame that such a client sends, its session key wrapped anew each time.
    static std::string HandshakeFrame(const std::string& publicKeyXml, const std::string& deviceToken,
                                      const std::string& sessionKey);

    /// Sends a request under the uuid given, and waits for its reply: nothing once the server has closed the link.
    std::optional<Reply> Ask(uint32_t handler, google::protobuf::Message& request, const std::string& uuid);
    /// The same with the message's bytes as they stand, envelope and all.
    std::optional<Reply> AskBytes(uint32_t handler, std::string_view payload);
    /// A request's whole frame, enciphered, for a test to send as it likes; NextReply then waits for its answer.
    std::string RequestFrame(uint32_t handler, std::string_view payload);
    std::optional<Reply> NextReply();
    void SendRaw(std::string_view bytes);
    /// Every byte sent on this link so far, handshake first: what one who listens on the line would capture.
    const std::string& Sent() const { return mSent_; }
    /// When set, Ask stamps each request with this clock, in milliseconds, and a token of its own, as the game does.
    std::function<int64_t()> utcMillis;
    /// The bytes that the system holds for this link, come and not yet read.
    int Unread() const;
    /// Waits for the server to end the link; false if it is still open after a while.
    bool WaitForClose();
    /// Ends the link from this side, as a device that lost its network does; nothing can be sent after it.
    void Close() { mSocket_.Close(); }
    /// Logs in as the game would, uploading once when asked; gives the account's uuid.
    std::string LogIn();
    /// The HTTP session ticket of the last login, which replaced the account's earlier one.
    const std::string& SessionTicket() const { return mSessionTicket_; }

    /// The next message that the server sends unasked for that handler (any, for 0), waiting up to the time given:
    /// nothing if none comes. Pushes that arrive while a request waits for its reply are kept for this, in order.
    std::optional<Reply> NextPush(uint32_t handler = 0, int waitMillis = 10'000);
    /// The pushes that have arrived so far, without waiting for more.
    std::vector<Reply> TakePushes();

private:
    std::optional<QN::Core::NetPacket> NextFrame(uint8_t skipType, int waitMillis = 10'000);
    /// The next data frame, deciphered; pushes go to the queue unless `pushesToo`.
    std::optional<Reply> NextData(bool pushesToo, int waitMillis);
    /// Waits up to the limit for the socket, serving the pump meanwhile.
    wire::Socket::Readiness Wait(bool toRead, bool toWrite, int waitMillis = 10'000);

    wire::Socket mSocket_;
    wire::FrameStream mStream_;
    std::string mKey_;
    uint64_t mNextId_ = 1;
    std::function<void()> mPump_;
    std::string mSent_;
    std::string mSessionTicket_;
    /// Frames read but not yet taken.
    std::deque<QN::Core::NetPacket> mFrames_;
    std::deque<Reply> mPushes_;
};

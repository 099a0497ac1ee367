#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "net/wire/FrameStream.h"
#include "protocol/Message.pb.h"

/// A game server on a loopback port that does what a test tells it. It has no thread: it is polled late in each
/// frame, so a run is the same however busy the machine is. A new connection replaces the one before.
class ScriptedServer final : public Component {
public:
    using Header = QN::Core::Message::MessageHeader;
    using NetPacket = QN::Core::NetPacket;

    struct Request {
        Header header;
        /// The whole deciphered body, and the message in it.
        std::string plain;
        std::string payload;
        int64_t frame;
    };

    /// Listens, and points the NetSettings at itself.
    static Handle<ScriptedServer> Start();

    int Port() const { return mPort_; }
    bool HasClient() const { return static_cast<bool>(mClient_); }
    /// While it refuses, connects fail.
    void SetRefusing(bool refusing);

    void SendBytes(std::string_view bytes);
    void SendFrame(uint8_t type, std::string body = {}) { SendBytes(FrameBytes(type, std::move(body))); }
    void Reply(const Request& request, const google::protobuf::Message& reply);
    void Refuse(const Request& request, uint32_t code, std::string uid = {});
    void Push(uint32_t handler, const google::protobuf::Message& message);
    /// Ends the connection in good order, or with a reset.
    void Close() { mClient_.Close(); }
    void Abort();

    static std::string FrameBytes(uint8_t type, std::string body = {});
    /// A whole data frame, with the server's time in its header.
    std::string DataBytes(Header header, const google::protobuf::Message& message) const;
    static Header ReplyHeader(const Request& request);

    /// The answer to a handshake whose signature is right; empty for none.
    std::string handshakeReply = R"({"code":200,"data":{"heartbeat":10}})";
    std::function<void(const Request&)> onRequest;
    int64_t timeSeconds = 1'700'000'000;
    /// When false, what the client sends piles up.
    bool reading = true;

    int connections = 0;
    std::vector<NetPacket> frames;
    std::vector<Request> requests;
    /// The last handshake's secrets, deciphered.
    std::string sessionKey;
    std::string token;

private:
    void LateUpdate() override;
    void OnFrame(const NetPacket& frame);
    void OnHandshake(const std::string& json);
    void Flush();

    wire::Socket mListener_;
    wire::Socket mClient_;
    wire::FrameStream mStream_;
    std::string mUnsent_;
    int mPort_ = 0;
};

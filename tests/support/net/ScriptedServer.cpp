/*
 * Plays the server's side of the protocol for one client at a time. LateUpdate drives it: it
 * accepts, sends what is left over, then reads frames, which OnFrame records and hands on,
 * handshakes to OnHandshake and deciphered requests to onRequest. Reply, Refuse and Push encipher
 * their messages with the session key that the handshake brought, so a handshake must have come
 * first. Output goes through mUnsent_, which keeps its order.
 */
#include "support/net/ScriptedServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include "net/NetSettings.h"
#include "net/wire/Base64.h"
#include "net/wire/Md5.h"
#include "net/wire/RsaKey.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"
#include "protocol/MessageBody.h"
#include "support/Checked.h"

namespace {

// Made once in the process, at first use: the public half in the settings and the private half
// that opens the session key must belong together.
const wire::RsaKey& ServerKey() {
    static const wire::RsaKey kKey = wire::RsaKey::Generate(1024);
    return kKey;
}

void SetOption(const wire::Socket& socket, int level, int option, const auto& value) {
    setsockopt(socket.Descriptor(), level, option, &value, sizeof value);
}

}  // namespace

Handle<ScriptedServer> ScriptedServer::Start() {
    const Handle<Node> node = Node::Create("ScriptedServer");
    node->KeepAcrossScenes();
    const Handle<ScriptedServer> server = node->AddComponent<ScriptedServer>();
    server->SetRefusing(false);

    NetSettings& settings = NetSettings::Current();
    settings.host = "127.0.0.1";
    settings.port = server->Port();
    settings.publicKey = ServerKey().PublicXml();
    return server;
}

// Replaces the listener and leaves a connected client alone. The first call binds port 0, so the
// system picks a free one; mPort_ keeps it and later calls bind it again, so the settings stay
// right.
void ScriptedServer::SetRefusing(bool refusing) {
    // A port that refuses is bound all the same, so that no other test takes it.
    mListener_.Close();
    mListener_ = wire::Socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Connections that ended on this port may still be in TIME_WAIT, and without this option
    // binding it again would fail.
    SetOption(mListener_, SOL_SOCKET, SO_REUSEADDR, 1);
    sockaddr_in address{AF_INET, htons(mPort_), {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(mListener_.Descriptor(), generic, size) < 0 || getsockname(mListener_.Descriptor(), generic, &size) < 0 ||
        (!refusing && listen(mListener_.Descriptor(), SOMAXCONN) < 0)) {
        throw std::runtime_error("the scripted server cannot listen");
    }
    mPort_ = ntohs(address.sin_port);
}

void ScriptedServer::LateUpdate() {
    // The listener does not block, so accept4 fails once no connection waits, and also while
    // refusing. If two wait, both are counted and the later one stays.
    while (wire::Socket accepted{accept4(mListener_.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        SetOption(accepted, IPPROTO_TCP, TCP_NODELAY, 1);
        mClient_ = std::move(accepted);
        // Half a frame from the old connection would otherwise be joined to the first bytes of the
        // new one.
        mStream_.DropPartialFrames();
        mUnsent_.clear();
        ++connections;
    }
    Flush();
    if (!mClient_ || !reading) return;

    std::vector<NetPacket> arrived;
    const auto result = mStream_.Read(mClient_, [&](NetPacket frame) { arrived.push_back(std::move(frame)); });
    // Handled once Read has returned, so that onRequest can send or close outside it. Frames that
    // came just before the connection's end are still handled, ahead of Close.
    for (const NetPacket& frame : arrived) OnFrame(frame);
    if (result.status != wire::FrameStream::Status::eOpen) Close();
}

void ScriptedServer::OnFrame(const NetPacket& frame) {
    frames.push_back(frame);
    if (frame.Type == NetPacket::TYPE_HANDSHAKE) OnHandshake(frame.Body);
    // Without a session key a data frame cannot be deciphered, so it is only recorded in `frames`.
    if (frame.Type != NetPacket::TYPE_DATA || sessionKey.empty()) return;

    const std::string plain =
        Checked(wire::XxteaDecrypt(frame.Body, sessionKey), "the scripted server cannot decipher a request");
    const QN::Core::MessageBody body =
        Checked(QN::Core::SplitBody(plain), "the scripted server got a request without a header");
    requests.push_back({body.header, plain, std::string(body.payload), Time::FrameCount()});
    // The reference points into `requests`, whose elements the next request may move, so a
    // callback that answers later has to copy it.
    if (onRequest) onRequest(requests.back());
}

void ScriptedServer::OnHandshake(const std::string& json) {
    const auto map = nlohmann::json::parse(json);
    const auto text = [&](const char* key) { return map.at(key).is_null() ? "" : map.at(key).get<std::string>(); };
    // The key has to come first: it deciphers the token, and the signature below covers both key
    // and token in the clear.
    sessionKey =
        ServerKey().Decrypt(Checked(wire::FromBase64(text("session")), "the handshake's session key is not in Base64"));
    const std::string cipheredToken =
        Checked(wire::FromBase64(text("token")), "the handshake's token is not in Base64");
    token = Checked(wire::XxteaDecrypt(cipheredToken, sessionKey),
                    "the session key does not decipher the handshake's token");

    // Spelt out, so that the client's signing code is not its own judge.
    const std::string signedText = fmt::format(
        "jsonVersion={}&lang={}&model={}&newGoldVipTag={}&newSilverVipTag={}&session={}&timeZoneOffes={}&token={}&"
        "vipTag={}",
        text("jsonVersion"), text("lang"), text("model"), text("newGoldVipTag"), text("newSilverVipTag"),
        wire::ToBase64(sessionKey), text("timeZoneOffes"), token, map.at("vipTag").get<int>());
    if (wire::ToBase64(wire::Md5(signedText)) != text("timestamp")) return Log::Error("The handshake is badly signed");
    if (!handshakeReply.empty()) SendFrame(NetPacket::TYPE_HANDSHAKE, wire::XxteaEncrypt(handshakeReply, sessionKey));
}

void ScriptedServer::SendBytes(std::string_view bytes) {
    mUnsent_ += bytes;
    Flush();
}

void ScriptedServer::Flush() {
    if (mClient_ && !mUnsent_.empty()) mUnsent_.erase(0, mClient_.Send(mUnsent_).bytes);
}

void ScriptedServer::Abort() {
    // Lingering for zero seconds makes the close drop unsent data and send a reset, so it is set
    // while the socket is still open.
    SetOption(mClient_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    Close();
}

std::string ScriptedServer::FrameBytes(uint8_t type, std::string body) {
    return wire::FrameBytes(type, std::move(body));
}

std::string ScriptedServer::DataBytes(Header header, const google::protobuf::Message& message) const {
    header.mutable_time()->set_seconds(timeSeconds);
    return FrameBytes(NetPacket::TYPE_DATA, wire::XxteaEncrypt(QN::Core::EncodeBody(header, message), sessionKey));
}

ScriptedServer::Header ScriptedServer::ReplyHeader(const Request& request) {
    Header header = request.header;
    header.set_msgtype(QN::Core::Message::Response);
    return header;
}

void ScriptedServer::Reply(const Request& request, const google::protobuf::Message& reply) {
    SendBytes(DataBytes(ReplyHeader(request), reply));
}

void ScriptedServer::Refuse(const Request& request, uint32_t code, std::string uid) {
    Header header = ReplyHeader(request);
    // This status tells the client that the payload is an ErrorResp and not the handler's own kind
    // of reply.
    header.set_msgstatus(QN::Core::Message::Error);
    QN::Core::Message::ErrorResp error = QN::Core::MakeError(code, "refused");
    error.set_uid(std::move(uid));
    SendBytes(DataBytes(header, error));
}

void ScriptedServer::Push(uint32_t handler, const google::protobuf::Message& message) {
    Header header;
    header.set_msgtype(QN::Core::Message::Notify);
    header.set_handler(handler);
    SendBytes(DataBytes(header, message));
}

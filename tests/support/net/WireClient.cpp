/*
 * Speaks the client's side of the protocol over one socket. The constructor connects, sends the
 * signed handshake and acknowledges the answer. After that, requests go out through SendRaw, and
 * what comes in passes from NextFrame, which takes whole frames from the stream, to NextData,
 * which deciphers them and tells replies from pushes. Frames read early wait in mFrames_ and
 * pushes in mPushes_, so that a later call can take them.
 */
#include "support/net/WireClient.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "net/wire/Base64.h"
#include "net/wire/HandshakeSignature.h"
#include "net/wire/Md5.h"
#include "net/wire/RsaKey.h"
#include "net/wire/SecureRandom.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"
#include "protocol/Envelope.h"
#include "protocol/MessageBody.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Checked.h"

namespace {

using QN::Core::NetPacket;
constexpr int kWaitMillis = 10'000;

}  // namespace

// Without a pump, one poll blocks for the whole limit. With one, the server runs in this thread
// and could not move during a long poll, so the wait is cut into polls of 1 ms with a pump before
// each. The limit then counts turns, not time: a slow pump makes the wait longer, and a limit of 0
// still pumps once.
wire::Socket::Readiness WireClient::Wait(bool toRead, bool toWrite, int waitMillis) {
    if (!mPump_) return mSocket_.Poll(toRead, toWrite, waitMillis);
    for (int waited = 0;; ++waited) {
        mPump_();
        const auto ready = mSocket_.Poll(toRead, toWrite, 1);
        if (ready.canRead || ready.canWrite || ready.hasError || waited >= waitMillis) return ready;
    }
}

// Means something only when Refused() holds, since other payloads are not an ErrorResp.
uint32_t WireClient::Reply::Code() const {
    QN::Core::Message::ErrorResp error;
    error.ParseFromString(payload);
    return error.code();
}

WireClient::WireClient(int port, const std::string& publicKeyXml, std::string deviceToken, std::function<void()> pump,
                       std::chrono::milliseconds slowBy)
    : mSocket_(wire::Socket::Connect("127.0.0.1", port)), mKey_("k012345678"), mPump_(std::move(pump)) {
    for (int waited = 0;; ++waited) {
        const auto ready = mSocket_.PollConnect(mPump_ ? 1 : kWaitMillis);
        // Without a pump, the single poll has already waited the full limit, so a link that is not
        // up has failed. With one, each turn waits 1 ms and the turns are counted.
        if (ready.hasError || (!ready.canWrite && (!mPump_ || waited > kWaitMillis))) {
            throw std::runtime_error("cannot connect");
        }
        if (ready.canWrite) break;
        mPump_();
    }
    for (const auto until = std::chrono::steady_clock::now() + slowBy; std::chrono::steady_clock::now() < until;) {
        if (mPump_) mPump_();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SendRaw(HandshakeFrame(publicKeyXml, deviceToken, mKey_));

    const auto answer = NextFrame(NetPacket::TYPE_HEARTBEAT);
    if (!answer || answer->Type != NetPacket::TYPE_HANDSHAKE) throw std::runtime_error("no handshake");
    SendRaw(wire::FrameBytes(NetPacket::TYPE_HANDSHAKE_ACK));
}

std::string WireClient::HandshakeFrame(const std::string& publicKeyXml, const std::string& deviceToken,
                                       const std::string& sessionKey) {
    nlohmann::ordered_json map{{"lang", "en"},
                               {"model", "test"},
                               {"session", wire::ToBase64(sessionKey)},
                               {"token", deviceToken},
                               {"handshake_type", 0},
                               {"jsonVersion", "slg13"},
                               {"vipTag", 0},
                               {"timeZoneOffes", "0"},
                               {"newSilverVipTag", "false"},
                               {"newGoldVipTag", "false"}};
    // Signed while the map still holds the token in the clear and the session key merely in
    // Base64. The two lines below then put the enciphered forms in their place; signing after them
    // would cover the ciphertext, and ScriptedServer::OnHandshake, which signs the deciphered
    // values, would find no match.
    map["timestamp"] = wire::SignHandshake(map);
    map["session"] = wire::ToBase64(wire::RsaKey::FromXml(publicKeyXml).Encrypt(sessionKey));
    map["token"] = wire::ToBase64(wire::XxteaEncrypt(deviceToken, sessionKey));
    return wire::FrameBytes(NetPacket::TYPE_HANDSHAKE, map.dump());
}

void WireClient::SendRaw(std::string_view bytes) {
    mSent_.append(bytes);
    while (!bytes.empty()) {
        Wait(false, true);
        const auto sent = mSocket_.Send(bytes);
        if (sent.error && sent.bytes <= 0 && sent.error != EAGAIN) throw std::runtime_error("cannot send");
        // A failed send may count less than 0 bytes, which remove_prefix would take as a huge
        // unsigned number.
        bytes.remove_prefix(std::max(0, sent.bytes));
    }
}

// One read can bring several frames, so the queue is emptied before the socket is asked again. The
// limit bounds each wait for the socket, not the whole call: a skipped heartbeat starts it afresh.
// Frames that came together with the end of the stream are still handed out first.
std::optional<NetPacket> WireClient::NextFrame(uint8_t skipType, int waitMillis) {
    while (true) {
        while (!mFrames_.empty()) {
            NetPacket frame = std::move(mFrames_.front());
            mFrames_.pop_front();
            if (frame.Type != skipType) return frame;
        }
        const auto ready = Wait(true, false, waitMillis);
        if (!ready.canRead && !ready.hasError) return std::nullopt;
        const auto result = mStream_.Read(mSocket_, [&](NetPacket frame) { mFrames_.push_back(std::move(frame)); });
        if (mFrames_.empty() && result.status != wire::FrameStream::Status::eOpen) return std::nullopt;
    }
}

std::optional<WireClient::Reply> WireClient::NextData(bool pushesToo, int waitMillis) {
    while (true) {
        const auto frame = NextFrame(NetPacket::TYPE_HEARTBEAT, waitMillis);
        if (!frame) return std::nullopt;
        // The body's payload is a view into the plain text, which must outlive it.
        const std::string plain =
            Checked(wire::XxteaDecrypt(frame->Body, mKey_), "the server's message does not decipher");
        const auto body = Checked(QN::Core::SplitBody(plain), "the server's message has no header");
        Reply data{body.header, std::string(body.payload)};
        if (pushesToo || data.header.msgtype() != QN::Core::Message::Notify) return data;
        mPushes_.push_back(std::move(data));
    }
}

// Looks through the kept pushes first, then reads on, keeping each new one and searching again.
// Waiting for handler 7 while a push for 5 arrives leaves that push in the queue for a later call.
// A reply here means that NextReply was not called for an earlier request.
std::optional<WireClient::Reply> WireClient::NextPush(uint32_t handler, int waitMillis) {
    const auto matches = [handler](const Reply& push) { return handler == 0 || push.header.handler() == handler; };
    while (true) {
        if (const auto found = std::find_if(mPushes_.begin(), mPushes_.end(), matches); found != mPushes_.end()) {
            Reply push = std::move(*found);
            mPushes_.erase(found);
            return push;
        }
        std::optional<Reply> data = NextData(true, waitMillis);
        if (!data) return std::nullopt;
        if (data->header.msgtype() != QN::Core::Message::Notify) {
            throw std::runtime_error("a reply came that no request waits for");
        }
        mPushes_.push_back(std::move(*data));
    }
}

std::vector<WireClient::Reply> WireClient::TakePushes() {
    // A wait of none reads only what has arrived.
    while (std::optional<Reply> data = NextData(true, 0)) {
        if (data->header.msgtype() != QN::Core::Message::Notify) {
            throw std::runtime_error("a reply came that no request waits for");
        }
        mPushes_.push_back(std::move(*data));
    }
    // New pushes were added behind those kept earlier, so the result is in order of arrival.
    std::vector<Reply> pushes(std::make_move_iterator(mPushes_.begin()), std::make_move_iterator(mPushes_.end()));
    mPushes_.clear();
    return pushes;
}

std::optional<WireClient::Reply> WireClient::Ask(uint32_t handler, google::protobuf::Message& request,
                                                 const std::string& uuid) {
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(uuid);
    if (utcMillis) {
        // The clock gives milliseconds and the envelope carries whole seconds: 1'700'000'000'123
        // becomes 1'700'000'000.
        envelope.set_timestamp(static_cast<uint64_t>(utcMillis() / 1000));
        envelope.set_token(wire::ToHex(wire::RandomBytes(12)));
    }
    QN::Core::SetEnvelope(request, envelope);
    return AskBytes(handler, request.SerializeAsString());
}

std::optional<WireClient::Reply> WireClient::AskBytes(uint32_t handler, std::string_view payload) {
    SendRaw(RequestFrame(handler, payload));
    return NextReply();
}

std::string WireClient::RequestFrame(uint32_t handler, std::string_view payload) {
    QN::Core::Message::MessageHeader header;
    // The id is used up when the frame is made, not when it is sent, so frames sent in another
    // order keep their ids.
    header.set_msgid(mNextId_++);
    header.set_handler(handler);
    return wire::FrameBytes(NetPacket::TYPE_DATA, wire::XxteaEncrypt(QN::Core::EncodeBody(header, payload), mKey_));
}

// Takes the next message that is not a push, without comparing ids. With several requests under
// way, the replies come in the order in which the server sent them.
std::optional<WireClient::Reply> WireClient::NextReply() {
    return NextData(false, kWaitMillis);
}

// Counts only what the system still holds; bytes already read into mStream_ or mFrames_ are not in
// it.
int WireClient::Unread() const {
    int unread = 0;
    return ::ioctl(mSocket_.Descriptor(), FIONREAD, &unread) == 0 ? unread : 0;
}

bool WireClient::WaitForClose() {
    return !NextFrame(NetPacket::TYPE_HEARTBEAT).has_value();
}

// When the first answer asks for a sync, the person data is uploaded under the account's uuid and
// the login is asked again; the second answer, with no sync wanted, gives the uuid. A refused or
// missing answer ends the attempts at once, and so does a third answer that still wants a sync.
std::string WireClient::LogIn() {
    for (int step = 0; step < 3; ++step) {
        PlaneTcp::ReqLoginStepOne one;
        PlaneTcp::RespLoginStepOne account;
        const auto reply = Ask(PlaneTcp::LoginStepOne, one, {});
        if (!reply || reply->Refused() || !account.ParseFromString(reply->payload)) break;
        mSessionTicket_ = account.loginstamp();
        if (!account.needsync()) return account.uuid();
        PlaneTcp::ReqUploadPersonData upload;
        Ask(PlaneTcp::UploadPersonData, upload, account.uuid());
    }
    throw std::runtime_error("cannot log in");
}

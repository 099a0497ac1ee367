#include "app/judge/CaseServer.h"

#include <netinet/in.h>

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/core/Handlers.h"
#include "backend/core/ServerError.h"
#include "engine/core/runtime/Engine.h"
#include "net/NetSettings.h"
#include "net/wire/Base64.h"
#include "net/wire/RsaKey.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"
#include "protocol/MessageBody.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"

namespace {

/// The handshake's answer: a heartbeat far longer than any battle, so that the judge's link never asks for one.
constexpr std::string_view kHandshakeReply = R"({"code":200,"data":{"heartbeat":3600}})";

constexpr const char* kSeedField = "battleSeed";
constexpr uint32_t kLoginSteps[] = {PlaneTcp::LoginStepOne, PlaneTcp::LoginStepTwo, PlaneTcp::LoginStepTri};
constexpr size_t kHttpKeyBytes = 16;

/// Made once a process: the game checks the handshake against the key that the settings give it.
const wire::RsaKey& ServerKey() {
    static const wire::RsaKey kKey = wire::RsaKey::Generate(1024);
    return kKey;
}

void NoDelay(const wire::Socket& socket) {
    const int on = 1;
    setsockopt(socket.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// The entry's reply, with the case's own seed in it: the case names the seed once, and the reply carries it to the
/// game as it did on the wire.
std::string SeededEntryReply(const Judge::BattleCase& battle) {
    const std::string& body = battle.entryreply().body();
    const google::protobuf::Descriptor* type =
        QN::Core::ProtosMgr::Handler2RespAndNotifyTypeByEnum(battle.entryreply().type());
    if (!type || battle.seed() == 0) return body;
    const google::protobuf::FieldDescriptor* field = type->FindFieldByName(kSeedField);
    const std::unique_ptr<google::protobuf::Message> reply = QN::Core::ProtosMgr::Create(*type);
    if (!field || !reply || !reply->ParseFromString(body)) return body;
    reply->GetReflection()->SetUInt64(reply.get(), field, battle.seed());
    return reply->SerializeAsString();
}

/// A request that the server serves in the middle of a battle and keeps with it: a revive, a purchase.
bool IsServedInBattle(uint32_t type) {
    const backend::HandlerEntry* entry = backend::Handlers::Find(type);
    return entry && entry->options.inBattle;
}

std::string NotServed() {
    QN::Core::Message::ErrorResp refusal;
    refusal.set_code(static_cast<uint32_t>(backend::ServerError::eBadRequest));
    refusal.set_msg("not served in the battle");
    return refusal.SerializeAsString();
}

}  // namespace

void CaseServer::Prepare() {
    ServerKey();
}

CaseServer::CaseServer(const Judge::BattleCase& battle) : mCase_(battle) {
    mListener_ = wire::Socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // One client only, the judge's own game.
    if (bind(mListener_.Descriptor(), generic, size) < 0 || getsockname(mListener_.Descriptor(), generic, &size) < 0 ||
        listen(mListener_.Descriptor(), 1) < 0) {
        throw std::runtime_error("the judge cannot listen on loopback");
    }
    mPort_ = ntohs(address.sin_port);
}

void CaseServer::Install() const {
    NetSettings& settings = NetSettings::Current();
    settings.host = "127.0.0.1";
    settings.port = mPort_;
    settings.publicKey = ServerKey().PublicXml();
    // The game's HTTP side has no server here: a key of the right length keeps its envelopes from failing before they
    // are sent, and their sending fails as on a device offline.
    settings.httpKey = std::string(kHttpKeyBytes, 'k');
    settings.httpIv = std::string(kHttpKeyBytes, 'v');
}

void CaseServer::Poll() {
    // Asked once a frame, for the listener and the link at once: a failed accept costs the kernel a socket made and
    // thrown away, which over a battle's thousands of frames was a good share of its flight.
    std::array<pollfd, 2> watched{pollfd{.fd = mListener_.Descriptor(), .events = POLLIN, .revents = 0},
                                  pollfd{.fd = mClient_.Descriptor(), .events = POLLIN, .revents = 0}};
    if (poll(watched.data(), mClient_ ? 2 : 1, 0) < 0) return;
    bool readable = watched[1].revents != 0;
    if (watched[0].revents & POLLIN) {
        while (wire::Socket accepted{accept4(mListener_.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC)}) {
            NoDelay(accepted);
            mClient_ = std::move(accepted);
            mStream_.DropPartialFrames();
            mUnsent_.clear();
            readable = true;
        }
    }
    Flush();
    if (!mClient_ || !readable) return;
    std::vector<QN::Core::NetPacket> arrived;
    const auto result =
        mStream_.Read(mClient_, [&](QN::Core::NetPacket frame) { arrived.push_back(std::move(frame)); });
    for (const QN::Core::NetPacket& frame : arrived) OnFrame(frame);
    if (result.status != wire::FrameStream::Status::eOpen) mClient_.Close();
    Flush();
}

void CaseServer::OnFrame(const QN::Core::NetPacket& frame) {
    if (frame.Type == QN::Core::NetPacket::TYPE_HANDSHAKE) return OnHandshake(frame.Body);
    if (frame.Type != QN::Core::NetPacket::TYPE_DATA || mSessionKey_.empty()) return;
    const std::optional<std::string> plain = wire::XxteaDecrypt(frame.Body, mSessionKey_);
    if (!plain) return;
    const std::optional<QN::Core::MessageBody> body = QN::Core::SplitBody(*plain);
    if (body && body->header.msgtype() == QN::Core::Message::Request) OnRequest(body->header, body->payload);
}

void CaseServer::OnHandshake(const std::string& json) {
    const auto map = nlohmann::json::parse(json, nullptr, false);
    if (!map.is_object() || !map.contains("session") || !map["session"].is_string()) return;
    const std::optional<std::string> session = wire::FromBase64(map["session"].get<std::string>());
    if (!session) return;
    mSessionKey_ = ServerKey().Decrypt(*session);
    mUnsent_ += wire::FrameBytes(QN::Core::NetPacket::TYPE_HANDSHAKE,
                                 wire::XxteaEncrypt(std::string(kHandshakeReply), mSessionKey_));
}

void CaseServer::OnRequest(const Header& header, std::string_view payload) {
    const uint32_t type = header.handler();
    if (mReport_) return Reply(header, {});
    if (type == mCase_.report().type() && mEntered_) {
        Judge::WireMessage report;
        report.set_type(type);
        report.set_body(std::string(payload));
        mReport_ = std::move(report);
        // The settlement's own answer is the server's to give after the verdict: the judge's game needs none.
        return;
    }
    if (type == mCase_.entryrequest().type()) {
        // A battle that enters again as it goes on (a plane changed within a ball game) is answered as it was served.
        if (mEntered_ && AnswerServed(header)) return;
        if (mEntered_) mStrayed_ = "the battle asked for a second entry";
        mEntered_ = true;
        return Reply(header, SeededEntryReply(mCase_));
    }
    if (!mEntered_) {
        // The login's steps, in their order: a step asked again takes the next reply of its type.
        for (int i = mPlayerAnswered_; i < mCase_.player_size(); ++i) {
            if (mCase_.player(i).type() != type) continue;
            mPlayerAnswered_ = i + 1;
            return Reply(header, mCase_.player(i).body());
        }
        if (const Judge::WireMessage* other = OtherSide(type)) return Reply(header, other->body());
    } else {
        if (AnswerServed(header)) return;
        // A purchase in the battle that the server did not serve, and charge for, is refused as the server refused
        // it: the flight takes only what the ledger gave.
        if (IsServedInBattle(type)) return Reply(header, NotServed(), true);
    }
    // What the case does not hold (a timed refresh, the mail) is answered with nothing new.
    Reply(header, {});
}

bool CaseServer::AnswerServed(const Header& request) {
    // Each request that the battle made is followed in the case by the server's reply to it.
    for (int i = mServedAnswered_; i + 1 < mCase_.served_size(); i += 2) {
        if (mCase_.served(i).type() != request.handler()) continue;
        mServedAnswered_ = i + 2;
        Reply(request, mCase_.served(i + 1).body());
        return true;
    }
    return false;
}

const Judge::WireMessage* CaseServer::OtherSide(uint32_t type) const {
    for (const Judge::WireMessage& part : mCase_.other()) {
        if (part.type() == type && std::ranges::count(kLoginSteps, type) == 0) return &part;
    }
    return nullptr;
}

bool CaseServer::Release(uint32_t handler, std::optional<std::string> payload) {
    const auto waiting =
        std::ranges::find(mWaiting_, handler, [](const Waiting& reply) { return reply.request.handler(); });
    if (waiting == mWaiting_.end()) return false;
    // Taken out before it is erased from the list.
    const Waiting reply = std::move(*waiting);
    mWaiting_.erase(waiting);
    Send(reply.request, payload ? *payload : reply.payload, reply.refused);
    Flush();
    return true;
}

void CaseServer::StopHolding() {
    if (!mHolding_) return;
    mHolding_ = false;
    for (const Waiting& reply : std::exchange(mWaiting_, {})) Send(reply.request, reply.payload, reply.refused);
    Flush();
}

void CaseServer::Reply(const Header& request, std::string_view payload, bool refused) {
    if (mHolding_) {
        mWaiting_.push_back({request, std::string(payload), refused});
        return;
    }
    Send(request, payload, refused);
}

void CaseServer::Send(const Header& request, std::string_view payload, bool refused) {
    Header header = request;
    header.set_msgtype(QN::Core::Message::Response);
    header.set_msgstatus(refused ? QN::Core::Message::Error : QN::Core::Message::Success);
    header.mutable_time()->set_seconds(engine::Engine::Current().GetClock().UtcMillis() / 1000);
    mUnsent_ += wire::FrameBytes(QN::Core::NetPacket::TYPE_DATA,
                                 wire::XxteaEncrypt(QN::Core::EncodeBody(header, payload), mSessionKey_));
}

void CaseServer::Flush() {
    if (mClient_ && !mUnsent_.empty()) mUnsent_.erase(0, mClient_.Send(mUnsent_).bytes);
}

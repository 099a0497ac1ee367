/*
 * Matches requests to their replies by message id and hands pushes to the listeners of their type.
 * SendMessage stores the callbacks and a start record under a new id; a reply, or a timeout found
 * by OnUpdate, takes them out again, and whichever comes first wins. Incoming frames are
 * deciphered, split into header and body, decoded and then dispatched by the header's message
 * type. The start record is shared by a map, for finding it by id, and a queue, for finding the
 * oldest.
 */
#include "net/tcp/NetMessageMgr.h"

#include <set>
#include <utility>

#include "net/NetHost.h"
#include "net/link/NetConnector.h"
#include "net/tcp/ExpectedRefusals.h"
#include "net/tcp/SecurityMgr.h"
#include "net/tcp/TimeMgr.h"
#include "protocol/MessageBody.h"
#include "protocol/ProtosMgr.h"

namespace QN::Core {
namespace {

using Security::SecurityMgr;

// Built on first use, so ExpectRefusal may be called while other globals are still being
// constructed.
std::set<std::pair<uint32_t, uint32_t>>& ExpectedRefusals() {
    static std::set<std::pair<uint32_t, uint32_t>> refusals;
    return refusals;
}

bool IsExpectedRefusal(uint32_t handler, uint32_t code) {
    return ExpectedRefusals().contains({handler, code});
}

/// The callers deal with these themselves.
constexpr std::array<uint32_t, 2> kCodesWithoutTip{68, 9527};

void LogError(uint32_t handler, const Message::ErrorResp& error, bool expected) {
    const ProtosMgr::Type* request = ProtosMgr::Handler2ReqTypeByEnum(handler);
    constexpr std::string_view kLine = "[NetMessageMgr] handler:{0},name:{1},error code:{2} message:{3}";
    // A handler without a known request type is logged under its number.
    const std::string name = request ? request->full_name() : std::to_string(handler);
    if (expected) return D::Warning(kLine, handler, name, error.code(), error.msg());
    D::Error(kLine, handler, name, error.code(), error.msg());
}

void ShowTip(const Message::ErrorResp& error) {
    if (std::ranges::count(kCodesWithoutTip, error.code()) > 0) return;
    const std::string uid = error.uid().empty() ? "UnKnownUid" : error.uid();
    NetHost::Current().ShowNetErrorTip(error.code(), "\n<size=20>(UID:" + uid + ")</size>");
}

}  // namespace

void ExpectRefusal(uint32_t handler, uint32_t code) {
    ExpectedRefusals().emplace(handler, code);
}

const Message::ErrorResp& NetMessageMgr::TimeOutResp() {
    static const Message::ErrorResp kTimeOut = MakeError(kTimeOutCode, "Time out");
    return kTimeOut;
}

void NetMessageMgr::DeInit() {
    // The callbacks are dropped without being called: a request still pending hears neither
    // success nor failure.
    _mNotifyHooks.clear();
    mRequestHooks_.clear();
}

void NetMessageMgr::Reset() {
    DeInit();
    _mMsgPool.clear();
    _mTimeOutQueue.clear();
}

uint64_t NetMessageMgr::SendMessage(const google::protobuf::Message& message, MessageCallback success,
                                    MessageCallback failure, std::any context, bool timeOutRestart, bool isPvp) {
    const uint64_t msgId = ++_mMsgId;
    const std::string plain = EncodeBody(RequestHeader(msgId, message), message);
    std::optional<std::string> body = NetConnector::I().Switch(message) ? plain : SecurityMgr::I().Encrypt(plain);
    // Covers both a failed encryption and a body too long for one frame. Nothing has been stored
    // yet, so the failure callback runs at once with three null pointers and the context, and the
    // caller gets 0 in place of an id.
    if (!body || body->size() > NetPacket::kMaxLength) {
        D::Error("send msg fatal.");
        if (failure) failure(nullptr, nullptr, nullptr, context);
        return 0;
    }

    // Stored before the packet goes out, so the reply has callbacks to find. The context is moved
    // only here, as the failure path above still needs it.
    mRequestHooks_[msgId] = {std::move(success), std::move(failure), std::move(context)};
    NetConnector::I().SendPacket(NetPacket::Of(NetPacket::TYPE_DATA, std::move(*body)));

    const std::shared_ptr<MsgStartTime> record = _mTimeOutObjectPool.Get();
    *record = {msgId, Time::RealNow(), isPvp ? TimeOutInSecondsInPvp : TimeOutInSeconds, message.GetTypeName(),
               timeOutRestart};
    _mMsgPool[msgId] = record;
    _mTimeOutQueue.push_back(record);
    return msgId;
}

bool NetMessageMgr::IsRequesting(uint64_t msgId) const {
    const auto found = mRequestHooks_.find(msgId);
    // A request sent without a success callback counts as not requesting, even while its reply is
    // awaited.
    return found != mRequestHooks_.end() && found->second.success;
}

bool NetMessageMgr::MessageQueueEmpty() const {
    // Looks only at requests marked TimeOutRestart. An answered one still counts until OnUpdate
    // has taken it off the queue.
    return std::ranges::none_of(_mTimeOutQueue, &MsgStartTime::TimeOutRestart);
}

bool NetMessageMgr::ProcessRespError(const Message::MessageHeader& header, const Message::ErrorResp* error) {
    // Either sign is enough. An error record with code 0 is no failure unless the header's status
    // says so.
    return header.msgstatus() == Message::Error || (error && error->code() != 0);
}

void NetMessageMgr::UnregisterNotify(const void* listener) {
    for (auto& [type, listeners] : _mNotifyHooks) listeners.erase(listener);
}

void NetMessageMgr::OnUpdate() {
    if (_mTimeOutQueue.empty()) return;
    const std::shared_ptr<MsgStartTime> oldest = _mTimeOutQueue.front();
    // Only the front record is examined, and one at most leaves per call. Sent at 100 with a
    // TimeOut of 10, it stays through 110 and expires just after, whereas an answered one leaves
    // without waiting.
    if (!oldest->IsResponse && Time::RealNow() <= oldest->StartTime + oldest->TimeOut) return;
    _mTimeOutQueue.pop_front();
    _mTimeOutObjectPool.Release(oldest);
    if (!oldest->IsResponse) OnTimeOut(oldest->MsgId);
}

NetMessageMgr::Hooks NetMessageMgr::TakeHooks(uint64_t msgId) {
    // The queue still holds this record, so it is marked as answered rather than searched for;
    // OnUpdate then discards it without a timeout.
    if (const auto pending = _mMsgPool.extract(msgId)) pending.mapped()->IsResponse = true;
    auto hooks = mRequestHooks_.extract(msgId);
    // Taking the callbacks out ensures that they run once at most: a reply after the timeout finds
    // none and gets empty ones.
    return hooks ? std::move(hooks.mapped()) : Hooks{};
}

void NetMessageMgr::OnTimeOut(uint64_t msgId) {
    // Taken before the call, so the callback may send again or reset the layer without touching
    // what is running.
    const Hooks hooks = TakeHooks(msgId);
    if (hooks.failure) hooks.failure(nullptr, nullptr, &TimeOutResp(), hooks.context);
    EventMgr::I().SendEvent(EventType::NetApiRequestTimeOut, msgId);
}

bool NetMessageMgr::HandleNetPacket(const NetPacket& packet) {
    if (packet.Type != NetPacket::TYPE_DATA) return false;
    // What cannot be deciphered is tried as it came.
    const std::string plain = SecurityMgr::I().Decrypt(packet.Body).value_or(packet.Body);
    const std::optional<MessageBody> body = SplitBody(plain);
    if (!body) {
        D::Error("[NetMessageMgr] dropped a frame of {0} bytes with an unreadable header", plain.size());
        // Unreadable, yet consumed, as the frame was of this layer's type.
        return true;
    }
    if (body->header.has_time()) {
        const google::protobuf::Timestamp& time = body->header.time();
        // Joins both parts into seconds: 5 seconds and 500000000 nanos give 5.5.
        TimeMgr::UpdateServerTime(static_cast<double>(time.seconds()) + time.nanos() / 1e9);
    }

    const DecodedMessage decoded = DecodeToMessage(*body);
    if (decoded.error) {
        const uint32_t handler = body->header.handler();
        LogError(handler, *decoded.error, IsExpectedRefusal(handler, decoded.error->code()));
    }
    // The pointers lead into decoded and body, which end with this method, so callbacks must copy
    // what they want to keep.
    Dispatch({body->header, decoded.message.get(), decoded.error ? &*decoded.error : nullptr});
    return true;
}

void NetMessageMgr::Dispatch(const Received& received) {
    switch (received.header.msgtype()) {
        case Message::Response:
            return DispatchResponse(received);
        case Message::Notify:
            return DispatchNotify(received);
        case Message::Request:
            return D::Error("[NetMessageMgr] invalid message type : Request");
        default:
            return D::Error("[NetMessageMgr] unknown message type.");
    }
}

void NetMessageMgr::DispatchNotify(const Received& received) {
    const ProtosMgr::Type* type = ProtosMgr::Handler2RespAndNotifyTypeByEnum(received.header.handler());
    // A listener may unregister another or reset the layer, so each is looked up again when its turn comes.
    const auto listeners = _mNotifyHooks[type];
    for (const auto& [listener, callback] : listeners) {
        if (callback && _mNotifyHooks[type].contains(listener)) {
            callback(&received.header, received.message, received.error, {});
        }
    }
}

void NetMessageMgr::DispatchResponse(const Received& received) {
    // Runs ahead of the lookup, so it also hears replies whose request has already timed out.
    if (onResponse) onResponse(received.header.handler(), received.header.msgid());
    const Hooks hooks = TakeHooks(received.header.msgid());
    const bool failed = ProcessRespError(received.header, received.error);
    // The tip does not depend on a failure callback: the player sees it even when the caller
    // passed none.
    if (failed && received.error) ShowTip(*received.error);
    const MessageCallback& callback = failed ? hooks.failure : hooks.success;
    if (callback) callback(&received.header, received.message, received.error, hooks.context);
}

}  // namespace QN::Core

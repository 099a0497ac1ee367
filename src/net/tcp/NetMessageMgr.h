#pragma once

#include <functional>

#include <deque>
#include <unordered_map>

#include "framework/singletons/CoreSingleton.h"
#include "net/pools/ObjectPool.h"
#include "net/tcp/INetHandler.h"
#include "net/tcp/MessageCallback.h"

namespace QN::Core {

/// Sends messages as enciphered data frames, matches the replies to them, times them out, and hands pushes to their
/// listeners. Exactly one of a request's callbacks runs, unless the layer is reset first; any callback may reset it.
class NetMessageMgr final : public Singleton<NetMessageMgr>, public INetHandler {
public:
    static constexpr float TimeOutInSeconds = 20;
    static constexpr float TimeOutInSecondsInPvp = 20;

    static const Message::ErrorResp& TimeOutResp();
    /// The session listens to this, but it is never raised: one unreadable message is no reason to log in again.
    static inline PerRun<Event<>> DecodeMessageFailCallBack;

    void Init() override { Reset(); }
    /// Forgets all callbacks, of pushes too.
    void DeInit() override;
    /// Settles one request at most: the oldest.
    void OnUpdate() override;
    bool HandleNetPacket(const NetPacket& packet) override;
    /// The ids go on counting.
    void Reset();

    /// The message's id. It is 0 for one that cannot be sent, whose `failure` is called at once, with no error.
    uint64_t SendMessage(const google::protobuf::Message& message, MessageCallback success, MessageCallback failure,
                         std::any context = {}, bool timeOutRestart = false, bool isPvp = false);
    bool IsRequesting(uint64_t msgId) const;
    /// Some request sent has had neither its reply nor its time-out yet.
    bool IsAwaitingReply() const { return !mRequestHooks_.empty(); }
    bool IsRequesting(const google::protobuf::Message& message) const { return false; }
    /// Counts only the requests that were sent with `timeOutRestart`.
    bool MessageQueueEmpty() const;
    static bool ProcessRespError(const Message::MessageHeader& header, const Message::ErrorResp* error);

    /// Replaces the listener's callback for the push class T. The listener is just a key.
    template <class T>
    void RegisterNotify(
        const void* listener,
        std::function<void(const Message::MessageHeader*, const T*, const Message::ErrorResp*, const std::any&)>
            callback) {
        _mNotifyHooks[T::descriptor()][listener] = [callback](auto* header, auto* message, auto* error, auto& context) {
            callback(header, dynamic_cast<const T*>(message), error, context);
        };
    }
    template <class T>
    bool UnregisterNotify(const void* listener) {
        return _mNotifyHooks[T::descriptor()].erase(listener) > 0;
    }
    void UnregisterNotify(const void* listener);

    /// Hears the handler and the message number of each reply as it is taken, before its callback runs: a battle's
    /// record keeps the frame of each, since what a reply changes lands in the frame in which it comes.
    std::function<void(uint32_t handler, uint64_t message)> onResponse;
    /// The number of the last message sent: those sent later have higher numbers.
    uint64_t LastSent() const { return _mMsgId; }

private:
    struct MsgStartTime {
        uint64_t MsgId = 0;
        double StartTime = 0;
        float TimeOut = 0;
        std::string Name;
        bool TimeOutRestart = false;
        bool IsResponse = false;
    };
    struct Hooks {
        MessageCallback success;
        MessageCallback failure;
        std::any context;
    };
    struct Received {
        const Message::MessageHeader& header;
        const google::protobuf::Message* message;
        const Message::ErrorResp* error;
    };

    static constexpr int kRecordsMadeAhead = 5;

    Hooks TakeHooks(uint64_t msgId);
    void OnTimeOut(uint64_t msgId);
    void Dispatch(const Received& received);
    void DispatchNotify(const Received& received);
    void DispatchResponse(const Received& received);

    std::unordered_map<const google::protobuf::Descriptor*, OrderedMap<const void*, MessageCallback>> _mNotifyHooks;
    std::unordered_map<uint64_t, Hooks> mRequestHooks_;
    std::unordered_map<uint64_t, std::shared_ptr<MsgStartTime>> _mMsgPool;
    std::deque<std::shared_ptr<MsgStartTime>> _mTimeOutQueue;
    ObjectPool<MsgStartTime> _mTimeOutObjectPool{kRecordsMadeAhead};
    uint64_t _mMsgId = 0;
};

}  // namespace QN::Core

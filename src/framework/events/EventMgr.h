#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/events/ListenerChain.h"
#include "framework/singletons/CoreSingleton.h"

/// What the TCP layer reports about its connection.
enum class EventType {
    HandleShakeComplete = 0,
    HandleShakeFailed = 1,
    HearBeat = 2,
    NetHeartBeatBroken = 3,
    NetApiRequestTimeOut = 4,
    NetConnectSuccess = 5,
    NetConnectFailed = 6,
    NetDisconnected = 7,
};

/// Carries connection events from the TCP layer's low-level objects to its manager. A listener's exception reaches
/// the sender. Main thread only.
class EventMgr final : public QN::Core::Singleton<EventMgr> {
public:
    using Arguments = std::vector<std::any>;
    using EventCall = std::function<void(const std::any& data)>;
    using CustomEventCall = EventCall;
    /// Gets the data if it is an Arguments list, and otherwise a list of just that, or an empty one.
    using EventCall2 = std::function<void(const Arguments& data)>;

    void Init() override {}
    void Reset();

    ListenerId RegisterEvent(EventType type, EventCall listener);
    void UnRegisterEvent(EventType type, ListenerId listener);
    ListenerId RegisterCustomEvent(const std::string& name, CustomEventCall listener);
    void UnRegisterEvent(const std::string& name, ListenerId listener);
    /// Of an owner's handlers for one type, only the latest is called. The owner is just a key: it must unregister
    /// before it goes away.
    ListenerId RegisterEvent(EventType type, EventCall2 handler, const void* owner);
    void UnRegisterEvent(EventType type, ListenerId handler, const void* owner);

    /// Calls the type's listeners, then its owners.
    void SendEvent(EventType type, const std::any& data = {});
    void SendEvent(const std::string& name, const std::any& data = {});
    /// What is only received, such as the heartbeat, is passed to nobody.
    void OnRecvEvent(EventType type, const std::any& data) {}
    void OnRecvCustomEvent(const std::string& name, const std::any& data) {}

private:
    using HandlersByOwner = OrderedMap<const void*, ListenerChain<const Arguments&>>;

    OrderedMap<EventType, ListenerChain<const std::any&>> mEventCallDict;
    OrderedMap<std::string, ListenerChain<const std::any&>> mCustomEventCallDict;
    OrderedMap<EventType, HandlersByOwner> mEventCall2Dict;
};

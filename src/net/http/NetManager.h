#pragma once

#include <functional>
#include <string>

#include "framework/Prelude.h"
#include "net/http/NetCaches.h"
#include "net/http/NetResponse.h"

class HTTPSendClient;

/// The front of the HTTP side: whether the device is online, sending, the login, and the request cache.
class NetManager {
public:
    using Action = std::function<void()>;
    using Message = std::shared_ptr<Protocol<>>;

    static bool IsNetConnect();
    /// The same, but tells the player when the answer is no.
    static bool CheckNetConnectAndPopTips();
    /// Nothing is kept up to date, as the platform is asked each time.
    static void OnNetworkChanged(bool connected) {}
    static void UpdateNetConnect() {}

    /// The last time stamp that the server sent.
    static int64_t NetTime() { return *mNetTime_; }
    static void SetNetTime(int64_t timeStamp) { mNetTime_ = timeStamp; }
    /// The time in seconds at which this was first asked.
    static int64_t LocalTime();
    static uint64_t GetRequestID() { return ++*RequestId; }

    static Handle<HTTPSendClient> SendInternal(const Message& message, SendType sendType, ResponseCallback callback,
                                               std::string customPath = {});
    /// The count and the time-out have no effect.
    static Handle<HTTPSendClient> SendInternal(const Message& message, SendType sendType, int count, int timeOut,
                                               ResponseCallback callback);
    static Handle<HTTPSendClient> SendInternal(NetCache kept, ResponseCallback callback);
    /// Lets the cached requests go first. If they take too long, a message of a caching kind joins them, and any
    /// other is dropped.
    static void SendInternalUntilClean(const Message& message, SendType sendType, ResponseCallback callback);
    /// Waits only if the cache has records and a client is busy, and then until neither is so.
    static void WaitCacheClean(Action proceed, SendType sendType, int timeOutSeconds, Action onTimeOut);
    /// Marks a client as busy, or as free again.
    static void AddClient(Handle<HTTPSendClient> client) { currentList_->push_back(client); }
    static void RemoveClient(Handle<HTTPSendClient> client);

    /// Calls back with false if a login is under way, or none has answered within the game time given.
    static void DoLogin(std::string openId, std::function<void(bool)> callback, float timeOutSeconds);
    static void DoLogout();

    /// The player's cache. Its first use takes over what the anonymous user left.
    static NetCaches& mNetCache();
    /// Sets that user's stored records aside for the player's cache, and deletes the anonymous user's file.
    static void Check(const std::string& serverUid);

private:
    static Routine AwaitCleanCache(Action proceed, SendType sendType, int timeOutSeconds, Action onTimeOut);

    static inline PerRun<int64_t> mNetTime_;
    static inline PerRun<int64_t> mLocalTime_;
    static inline PerRun<uint64_t> RequestId;
    static inline PerRun<NetCaches::Records> mTemps;
    static inline PerRun<std::optional<NetCaches>> mNetCache_;
    static inline PerRun<std::vector<Handle<HTTPSendClient>>> currentList_;
};

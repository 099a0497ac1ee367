/*
 * Passes requests to the HTTPSendClient, runs the login and owns the player's request cache. Sends
 * go straight to the client, except that SendInternalUntilClean first waits in a routine for the
 * cache and the busy clients to run empty. Routines run on the BackEnd instance and go on over
 * later frames, so what they need is copied into them. The cache is made on first use by
 * mNetCache, which calls Check beforehand to collect the anonymous user's records.
 */
#include "net/http/NetManager.h"

#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"

namespace {

constexpr int kCacheWaitSeconds = 3;
constexpr int kLoginAttempts = 3;

// Sleeps for the whole time-out even if the answer comes sooner, and then looks at the shared flag
// that relay sets. The flag is on the heap because relay is handed to BackEnd and may be held
// longer than this routine runs.
Routine LogIn(std::string openId, std::function<void(bool)> callback, float timeOutSeconds) {
    const auto answered = std::make_shared<bool>(false);
    const auto relay = [answered, callback](bool succeeded) {
        // Set before the callback, so that the callback already sees the new login state.
        BackEnd::IsLogin = succeeded;
        *answered = true;
        if (callback) callback(succeeded);
    };
    BackEnd::LoginAndRetry(relay, openId, {}, 0, kLoginAttempts);
    co_await Seconds(timeOutSeconds);
    BackEnd::AbortRequestLogin();
    // Leaves one frame in which a login that was just aborted can still report through relay; if
    // it does, the callback is not called a second time below.
    co_await NextFrame();
    if (*answered) co_return;
    if (callback) callback(false);
    Log::Info(Format("Request Login And Retry Timeout ! total timeout {0}", timeOutSeconds));
}

}  // namespace

bool NetManager::IsNetConnect() {
    return NetHost::Current().IsNetworkConnected();
}

bool NetManager::CheckNetConnectAndPopTips() {
    if (IsNetConnect()) return true;
    NetHost::Current().ShowTip(NetHost::Tip::eNoNetwork);
    return false;
}

int64_t NetManager::LocalTime() {
    // Zero stands for "not asked yet". After the first call the value stays put, so it does not
    // advance with the clock.
    if (*mLocalTime_ == 0) mLocalTime_ = NetHost::Current().TimeStampSeconds();
    return *mLocalTime_;
}

Handle<HTTPSendClient> NetManager::SendInternal(const Message& message, SendType sendType, ResponseCallback callback,
                                                std::string customPath) {
    return HTTPSendClient::GetInstance()->StartSend(message, sendType, std::move(callback), std::move(customPath));
}

Handle<HTTPSendClient> NetManager::SendInternal(const Message& message, SendType sendType, int count, int timeOut,
                                                ResponseCallback callback) {
    return HTTPSendClient::GetInstance()->StartSend(message, sendType, count, timeOut, std::move(callback));
}

Handle<HTTPSendClient> NetManager::SendInternal(NetCache kept, ResponseCallback callback) {
    return HTTPSendClient::GetInstance()->StartSend(std::move(kept), std::move(callback));
}

void NetManager::SendInternalUntilClean(const Message& message, SendType sendType, ResponseCallback callback) {
    // Both lambdas copy the message and the callback, since they may run seconds after the
    // caller's references are gone. Keeping the message does not count as a try, and the callback
    // is not kept with it.
    const auto keep = [=] {
        if (sendType == SendType::eMemoryCache) {
            mNetCache().AddTemp(NetCache::Kept(message), false);
        } else if (sendType == SendType::eCache || sendType == SendType::eCacheForce) {
            mNetCache().Add(NetCache::Kept(message), false);
        }
    };
    WaitCacheClean([=] { SendInternal(message, sendType, callback); }, sendType, kCacheWaitSeconds, keep);
}

void NetManager::WaitCacheClean(Action proceed, SendType sendType, int timeOutSeconds, Action onTimeOut) {
    BackEnd::GetInstance()->StartRoutine(
        AwaitCleanCache(std::move(proceed), sendType, timeOutSeconds, std::move(onTimeOut)));
}

// Runs either proceed or onTimeOut, not both. An empty onTimeOut is allowed, but proceed must hold
// a function.
Routine NetManager::AwaitCleanCache(Action proceed, SendType sendType, int timeOutSeconds, Action onTimeOut) {
    if (mNetCache().IsEmpty() || currentList_->empty()) co_return proceed();

    const bool isForced = sendType == SendType::eForceLoop || sendType == SendType::eCacheForce;
    if (isForced) NetHost::Current().ShowConnecting();
    const double start = Time::RealNow();
    do {
        co_await NextFrame();
        // Tested before the loop condition, so a cache that runs empty in the very frame in which
        // the time is up still counts as timed out.
        if (Time::RealNow() - start >= timeOutSeconds) {
            if (isForced) NetHost::Current().HideConnecting();
            if (onTimeOut) onTimeOut();
            co_return;
        }
    } while (!mNetCache().IsEmpty() || !currentList_->empty());
    proceed();
}

void NetManager::RemoveClient(Handle<HTTPSendClient> client) {
    const auto found = std::find(currentList_->begin(), currentList_->end(), client);
    // Takes out one entry: a client that was added twice stays busy until it is removed twice. An
    // unknown client is ignored.
    if (found != currentList_->end()) currentList_->erase(found);
}

void NetManager::DoLogin(std::string openId, std::function<void(bool)> callback, float timeOutSeconds) {
    if (!*BackEnd::IsLoginRequesting) {
        BackEnd::GetInstance()->StartRoutine(LogIn(std::move(openId), std::move(callback), timeOutSeconds));
    } else if (callback) {
        callback(false);
    }
}

void NetManager::DoLogout() {
    BackEnd::IsLogin = false;
}

NetCaches& NetManager::mNetCache() {
    if (std::optional<NetCaches>& cache = *mNetCache_) return *cache;
    Check({});
    NetCaches& cache = mNetCache_->emplace(NetHost::Current().LoginUuid(), *mTemps);
    // Saved at once, because Check has already deleted the anonymous user's file and the records
    // taken over from it are so far only in memory.
    cache.Save();
    return cache;
}

void NetManager::Check(const std::string& serverUid) {
    const NetCaches stored(serverUid);
    // The records are shared pointers, so they live on in mTemps after the local cache is gone.
    mTemps->insert(mTemps->end(), stored.List().begin(), stored.List().end());
    NetCaches::DeleteFile({});
}

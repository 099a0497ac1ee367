#pragma once

#include <functional>
#include <string>

#include "framework/Prelude.h"
#include "net/http/NetResponse.h"

class HTTPSendClient;
class RespBase;
namespace google::protobuf {
class Message;
}

/// A facet of BackEnd: what comes before a request, which is the network check and the login, and what every reply
/// goes through. Any callback may be empty.
class BackEndGate {
public:
    using Action = std::function<void()>;
    using Result = std::function<void(bool succeeded)>;

    static std::string mLoginUuid();
    static void mLoginUuid(const std::string& uuid);
    static int SyncingStatus();
    static void SyncingStatus(int status);
    static bool IsCanConnectServer();

    /// Tells the player when the answer is no.
    static bool IsNetValidAndPopTip();
    /// Lets the connecting indicator be removed again. Always true.
    static bool CheckNetValidAndPopTip(bool silent);
    /// Runs `callback` once the back end is reachable and logged in, or else `errorCallback`.
    static Routine CheckNetValidAndWait(Action callback, Action errorCallback);

    /// Takes the server's time and sync version from the envelope, which may be null.
    static void OnResponse(const RespBase* envelope);
    /// Reports a request that brought nothing usable. `message` names its type.
    static void LogResponseFailStatus(const NetResponse<>& reply, std::string_view message, bool showTips);

    static void DoRequest(const IProtocol& message) { IsRequesting = true; }
    static void DoResponse(const IProtocol& message) { IsRequesting = false; }
    static Routine CheckSyncAbleAndWait();

    // The game server's session has taken over logging in and syncing. An HTTP login is never answered, so it lasts
    // until it is aborted, and the other requests here do nothing.

    static RoutineHandle LoginAndRetry(Result callback, const std::string& openId, const std::string& email,
                                       int counter, int retryCount);
    static void AbortRequestLogin();
    static Handle<HTTPSendClient> Login(Result callback, const std::string& openId, const std::string& email);
    static void LoginCallback(const google::protobuf::Message& reply, Result callback) {}
    static void SyncUserData(int operation, Result callback) {}
    static void SyncBySyncVersion(Result callback, bool silent) {}
    static bool CheckSyncVersionAndReSync(uint32_t version, Result callback) { return false; }

    /// In real seconds.
    static void PushActionDelay(Action action, float seconds);
    /// With no frames to wait, it runs before this returns.
    static void PushActionDelayFrame(Action action, int frames);

    static inline PerRun<std::string> CurLoginOpenId;
    static inline PerRun<bool> IsLogin;
    static inline PerRun<bool> IsLoginRequesting;
    static inline PerRun<bool> IsRequesting;
    /// The game server has refused the login because too many players are logging in, and what it said.
    static inline PerRun<bool> IsCurrentLimited;
    static inline PerRun<std::string> CurrentLimitedDesc;

private:
    static Routine LoginAndRetryInner(Result callback, std::string openId, std::string email, int retryCount);

    static inline PerRun<Handle<HTTPSendClient>> RequestLoginClient;
    static inline PerRun<RoutineHandle> RequestLoginRoutine;
};

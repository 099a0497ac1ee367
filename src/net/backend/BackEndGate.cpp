/*
 * Lets an action run only once the player is online and logged in, and otherwise runs its error
 * callback. CheckNetValidAndWait makes the checks in order and hands over to LogInThen when it has
 * to start a login itself. The other functions report failed replies, take the time and sync
 * version from response envelopes, and run actions after a delay. Most state lives in NetHost or
 * in the gate's static flags, which the routines read again frame by frame.
 */
#include "net/backend/BackEndGate.h"

#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "net/http/NetManager.h"
#include "net/log/Debugger.h"
#include "protocol/http/Envelopes.pb.h"

namespace {

using Action = BackEndGate::Action;

/// For a login that somebody else has just begun.
constexpr int kFramesOfGrace = 2;
constexpr int kFramesForLogin = 300;
constexpr float kLoginSeconds = 10.f;
constexpr int kStatusOk = 200;

void Run(const Action& action) {
    if (action) action();
}

void Refuse(const Action& errorCallback) {
    NetHost::Current().HideConnecting();
    Run(errorCallback);
}

// The callbacks are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
Routine LogInThen(Action callback, Action errorCallback) {
    // Shared with the answer, which may come after the frame limit has ended this routine. A late
    // answer then writes to memory that still exists, hides the indicator and runs neither
    // callback.
    const auto result = std::make_shared<std::optional<bool>>();
    const auto answer = [result](bool succeeded) {
        *result = succeeded;
        NetHost::Current().HideConnecting();
    };
    NetHost::Current().ShowConnecting();
    Log::Info("CheckNetValidAndWait Try Logining {}", callback.target_type().name());
    if (NetHost::Current().UsesGameServer()) {
        // Fills the result at once, so the loop below does not wait and the callback runs in the
        // same step.
        answer(true);
    } else {
        NetManager::DoLogin(*BackEndGate::CurLoginOpenId, answer, kLoginSeconds);
    }
    // Counted in frames, so its length follows the frame rate: at 60 frames a second, 300 frames
    // are 5 seconds, which is less than kLoginSeconds.
    for (int frame = 0; frame < kFramesForLogin && !*result; ++frame) co_await NextFrame();
    // No answer within the limit counts as a failed login. The indicator is still up in that case,
    // and Refuse hides it.
    result->value_or(false) ? Run(callback) : Refuse(errorCallback);
}

Routine DoActionDelay(Action action, float seconds) {
    co_await RealSeconds(seconds);
    Run(action);
}

Routine DoActionDelayFrame(Action action, int frames) {
    // A count of zero or less runs the action without waiting for a frame.
    for (; frames > 0; --frames) co_await NextFrame();
    Run(action);
}

}  // namespace

std::string BackEndGate::mLoginUuid() {
    return NetHost::Current().LoginUuid();
}

void BackEndGate::mLoginUuid(const std::string& uuid) {
    NetHost::Current().SetLoginUuid(uuid);
}

int BackEndGate::SyncingStatus() {
    return NetHost::Current().SyncStatus();
}

void BackEndGate::SyncingStatus(int status) {
    NetHost::Current().SetSyncStatus(status);
}

bool BackEndGate::IsCanConnectServer() {
    return NetManager::IsNetConnect();
}

bool BackEndGate::IsNetValidAndPopTip() {
    return NetManager::CheckNetConnectAndPopTips();
}

bool BackEndGate::CheckNetValidAndPopTip(bool silent) {
    NetHost::Current().LetConnectingBeHidden();
    return true;
}

Routine BackEndGate::CheckNetValidAndWait(Action callback, Action errorCallback) {
    // Nothing has shown the indicator yet, so the error callback runs without Refuse.
    if (!IsNetValidAndPopTip()) co_return Run(errorCallback);
    for (int frame = 0; frame < kFramesOfGrace && !*IsLogin; ++frame) co_await NextFrame();
    if (*IsLogin) co_return Run(callback);

    // A login begun elsewhere is not waited for beyond the frames of grace: the caller is refused,
    // and no second login starts beside the first.
    if (*IsLoginRequesting) {
        NetHost::Current().ShowConnecting();
        NetHost::Current().ShowTip(NetHost::Tip::eNoNetwork);
        co_return Refuse(errorCallback);
    }
    if (NetHost::Current().IsChoosingSave()) co_return Refuse(errorCallback);
    co_await LogInThen(std::move(callback), std::move(errorCallback));
}

void BackEndGate::OnResponse(const RespBase* envelope) {
    if (!envelope) return;
    NetHost::Current().CheckNetTime(envelope->timestamp());
    // Zero is also what protobuf gives for a field that was not set, so an envelope without a sync
    // version completes no sync.
    if (envelope->syncversion() != 0) NetHost::Current().CompleteSync(envelope->syncversion());
}

void BackEndGate::LogResponseFailStatus(const NetResponse<>& reply, std::string_view message, bool showTips) {
    NetHost& host = NetHost::Current();
    const auto report = [&](std::string_view cause, NetHost::Tip tip, std::string_view ending) {
        host.TrackOwnEvent("NetError", Format("resp,{0},{1},{2}", message, cause, reply.ResponseCode));
        if (showTips) host.ShowTip(tip);
        Debugger::Log(Debugger::Level::Warning, Debugger::Type::eNet,
                      Format("response is Not Success {0}{1}", message, ending));
    };
    // The time-out is tested first, so the response code decides only for replies that did not
    // time out. Code 500 is then reported as "ServerReturnFalse", and code 200 means that a reply
    // came but its content was unusable. The showTips flag holds back only the tip; the events and
    // the log entry are made either way.
    if (reply.IsTimeOut) {
        report("ServerTimeOut", NetHost::Tip::eNoNetwork, " , 超时");
        host.TrackEvent("connecterror", {});
    } else if (reply.ResponseCode != kStatusOk) {
        report("ServerReturnFalse", NetHost::Tip::eNoNetwork, " ,服务器返回错误");
        host.TrackEvent("connecterror", {});
    } else {
        report("ServerError", NetHost::Tip::eUnusableReply, ",服务器返回成功，数据异常");
        host.TrackOwnEvent("dataerror", {});
    }
}

Routine BackEndGate::CheckSyncAbleAndWait() {
    while (*IsRequesting) co_await NextFrame();
}

RoutineHandle BackEndGate::LoginAndRetry(Result callback, const std::string& openId, const std::string& email,
                                         int counter, int retryCount) {
    RequestLoginRoutine =
        BackEnd::GetInstance()->StartRoutine(LoginAndRetryInner(std::move(callback), openId, email, retryCount));
    return *RequestLoginRoutine;
}

// Takes its strings by value, since LoginAndRetry gets them by reference and they may be gone by
// the next frame.
Routine BackEndGate::LoginAndRetryInner(Result callback, std::string openId, std::string email, int retryCount) {
    for (int attempt = 0; attempt < retryCount; ++attempt) {
        const auto result = std::make_shared<std::optional<bool>>();
        // Passes on success alone. A failed attempt only fills the result, so that the loop goes
        // on, and the callback hears false once, after the last attempt; with a retryCount of 0 it
        // hears it straight away.
        const auto answer = [result, callback](bool succeeded) {
            *result = succeeded;
            if (succeeded && callback) callback(true);
        };
        RequestLoginClient = Login(answer, openId, email);
        while (!*result) co_await NextFrame();
        co_await NextFrame();
        if (result->value_or(false)) co_return;
    }
    if (callback) callback(false);
}

void BackEndGate::AbortRequestLogin() {
    // The routine is stopped before its client is destroyed, so that it cannot go on to another
    // attempt. Its closing callback(false) is lost with it, so whoever waits for the result hears
    // nothing.
    std::exchange(*RequestLoginRoutine, {}).Stop();
    if (*RequestLoginClient) (*RequestLoginClient)->AbortAndDestroy();
    // While this is set, CheckNetValidAndWait refuses callers who are not logged in, so an aborted
    // login must clear it.
    IsLoginRequesting = false;
}

Handle<HTTPSendClient> BackEndGate::Login(Result callback, const std::string& openId, const std::string& email) {
    return {};
}

// The routine belongs to BackEnd and no handle is returned to stop it by, so whatever the action
// captures must still be valid when the delay ends.
void BackEndGate::PushActionDelay(Action action, float seconds) {
    BackEnd::GetInstance()->StartRoutine(DoActionDelay(std::move(action), seconds));
}

void BackEndGate::PushActionDelayFrame(Action action, int frames) {
    BackEnd::GetInstance()->StartRoutine(DoActionDelayFrame(std::move(action), frames));
}

#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime/Routine.h"

namespace PlaneTcp {
class RespLoginStepOne;
class RespLoginStepTwo;
class RespLoginStepTri;
class RespLogin;
}  // namespace PlaneTcp

/// A facet of PlaneTcpOp: the login, in three steps that each start the next. Step one names the player, step two
/// brings their record, step three the server's configuration. The callback hears true once, when step three is
/// applied, and false whenever the sequence stops for a while.
///
/// A request that fails is sent again after 5 s and a reconnect, without telling the callback. A reply that cannot be
/// applied tells it false, and its step is sent again after 5 s.
class LoginOps {
public:
    using Callback = std::function<void(bool)>;
    using Action = std::function<void()>;

    static constexpr double kRetryDelaySeconds = 5;
    static constexpr double kReconnectWaitSeconds = 30;

    static void LoginStepOne(std::string openID, Callback callback);
    static void LoginStepTwo(std::string openID, Callback callback);
    static void LoginStepThree(std::string openID, Callback callback);
    /// Step two's record once more, of which only the player's holdings are taken; the callback hears whether they
    /// were. A record that comes once another request has been queued behind it is left: it predates that request.
    /// Nothing is sent again on a failure.
    static void FetchHoldings(Callback callback);

    /// What a step's reply changes; each runs `nextLoginCallBack` to go on.
    static void LoginStepOneCallback(const PlaneTcp::RespLoginStepOne& resp, Callback callback,
                                     Action nextLoginCallBack);
    static void LoginStepTwoCallback(const PlaneTcp::RespLoginStepTwo& resp, Callback callback,
                                     Action nextLoginCallBack);
    static void LoginStepThreeCallback(const PlaneTcp::RespLoginStepTri& resp, Callback callback);

    /// Reconnects, waiting up to 30 s each time, and then runs the action.
    static engine::Routine DoLoginFailedLogic(Action action);

    /// The old login in one step. Only the TCP client's test entry uses it.
    static void Login(std::string openId, Callback callback);
    static void LoginCallback(const PlaneTcp::RespLogin& resp, Callback callback);

    /// The release notes of an update, in the language with that code if they have it, else in English.
    static std::string UpdateMessageIn(const std::string& json, const std::string& language);

private:
    static void OnStepOne(const PlaneTcp::RespLoginStepOne& resp, const std::string& openID, const Callback& callback);
    static void OnLogin(const PlaneTcp::RespLogin& resp, const Callback& callback);
    /// After 5 real seconds, reconnects and runs the action.
    static void RetryAfterFailure(Action action);
    /// After 5 real seconds, runs the action.
    static void RetryLater(Action action);
};

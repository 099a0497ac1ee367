#pragma once

#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"
#include "net/PlaneTcpMgr.h"

namespace PlaneTcp {
class ReqBase;
class NotifyNewEmail;
class NotifySupplyGift;
class NotifyRebate;
class RespNotifyPvpRoom;
}  // namespace PlaneTcp

/// What every server operation of PlaneTcpOp has in common: the envelope, the way a request is sent, the class's two
/// flags, its set-up and the four pushes that it listens to.
///
/// An operation keeps its callback, fills its request with a fresh ReqBase(), and hands it to Send with a handler for
/// the reply and one for the failure. The success handler only runs for a reply with status 0 and no error code; the
/// transport has already shown the error tip when the failure handler runs.
class OperationFrame {
public:
    using Header = MessageProcessBase::Header;
    using Error = MessageProcessBase::Error;
    using FailedCallback = MessageProcessBase::FailedCallback;

    enum class SendMode { eConnectingUI, eQuiet };

    static constexpr uint32_t kApiVersion = 38001;
    static constexpr std::string_view kDefaultAppid = "3017";

    /// A new envelope, with its own time stamp and token.
    static PlaneTcp::ReqBase ReqBase();
    static std::string Appid();
    static std::string Language();
    static std::string Country();
    static std::string DefaultJsonVersion();

    /// The pushes are registered and the TCP client is set up.
    static inline PerRun<bool> IsInit;
    /// The login's three steps went through. The TCP client only reconnects by itself while this holds.
    static inline PerRun<bool> IsLogin;

    static void Init();
    /// The next Init registers the pushes again.
    static void Reset() { IsInit = false; }
    static void Logout() { IsLogin = false; }
    static void ConnectServer();
    static bool IsConnectServer();
    static bool IsConnecting();
    /// Waits for a connection, asking the player to retry each time that none stands.
    static Routine WaitServerConnected();

    /// Queues the request; the handlers run on the main thread when its reply, error or time-out comes.
    template <class Reply>
    static void Send(OutgoingMessage request, typename MessageProcess<Reply>::SuccessCallback success,
                     FailedCallback failure, SendMode mode = SendMode::eConnectingUI, bool timeOutRestart = false,
                     bool isPvp = false) {
        RequestProcess<Reply> process(std::move(success), std::move(failure));
        const auto tcp = PlaneTcpMgr::GetInstance();
        if (mode == SendMode::eConnectingUI) {
            tcp->template Request<Reply>(std::move(request), std::move(process), {}, timeOutRestart, isPvp);
        } else {
            tcp->template RequestWithoutConnectingUI<Reply>(std::move(request), std::move(process), {}, timeOutRestart,
                                                            isPvp);
        }
    }
    static SendMode ModeFor(bool showConnecting) { return showConnecting ? SendMode::eConnectingUI : SendMode::eQuiet; }

    /// For an argument out of range. The request is sent all the same, unless its operation says otherwise.
    static void LogArgumentsError(std::string_view operation);
    /// Status 0 in the header; a missing header counts as a failure.
    static bool IsSuccess(const Header* header);

    // The pushes.

    static void OnNotifyNewEmail(const Header* header, const PlaneTcp::NotifyNewEmail& push);
    static void OnNotifySupplyGift(const Header* header, const PlaneTcp::NotifySupplyGift& push);
    static void OnNotifyPvpRoom(const Header* header, const PlaneTcp::RespNotifyPvpRoom& push);
    static void OnNotifyRebate(const Header* header, const PlaneTcp::NotifyRebate& push);
    /// "room|uuid,uuid|action", the parameter of the "NotifyPvpRoom" refresh.
    static std::string PvpRoomParameter(const PlaneTcp::RespNotifyPvpRoom& push);
};

#pragma once

#include <string_view>

#include "framework/Prelude.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/tcp/Envelopes.pb.h"

/// What every server operation has in common: the envelope and the way a request is sent. This stands in until the
/// frame with the class's flags, set-up and pushes is in; only its sending is relied upon here.
class OperationFrame {
public:
    enum class SendMode { eConnectingUI, eQuiet };

    static PlaneTcp::ReqBase ReqBase() { return {}; }

    template <class Reply>
    static void Send(const google::protobuf::Message& request, typename MessageProcess<Reply>::SuccessCallback success,
                     MessageProcessBase::FailedCallback failure, SendMode mode = SendMode::eConnectingUI,
                     bool timeOutRestart = false, bool isPvp = false) {
        RequestProcess<Reply> process(std::move(success), std::move(failure));
        const auto tcp = PlaneTcpMgr::GetInstance();
        if (mode == SendMode::eConnectingUI) {
            tcp->template Request<Reply>(request, std::move(process), {}, timeOutRestart, isPvp);
        } else {
            tcp->template RequestWithoutConnectingUI<Reply>(request, std::move(process), {}, timeOutRestart, isPvp);
        }
    }

    /// For an argument out of range. The request is sent all the same, unless its operation says otherwise.
    static void LogArgumentsError(std::string_view operation) {
        Log::Error("[PlaneTcpOp] [{}] Arguments Error!!!", operation);
    }
};

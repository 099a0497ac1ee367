/*
 * Sorts replies and pushes into their success or failure handlers and logs what goes wrong.
 * Replies enter through HandleReply, pushes directly through HandleMessage, so a push neither
 * hides the connecting indicator nor has its handler's exceptions caught here.
 */
#include "net/RequestProcess.h"

#include "net/NetHost.h"
#include "protocol/MessageBody.h"

using QN::Core::kMessageMissingCode;
using QN::Core::MakeError;

void MessageProcessBase::HandleReply(const std::type_info& type, const Header* header, const AnyMessage* message,
                                     const Error* error, const std::any& context, bool success) const {
    try {
        // Comes before the handlers, so the indicator is hidden even if one throws, and a handler
        // may show it again.
        NetHost::Current().HideConnecting();
        if (success) return HandleMessage(header, message, context);
        OnFailed(header, error ? *error : MakeError(kMessageMissingCode, "ErrorResp Null"), context);
    } catch (const std::exception& failure) {
        Log::Error("RequestProcess [{}] OnCall Error {}", ReplaceAll(TypeName(type), "::", "."), failure.what());
    }
}

void MessageProcessBase::HandleMessage(const Header* header, const AnyMessage* message, const std::any& context) const {
    // A missing success handler still counts as handled: only a null message or one of another
    // class goes on to OnFailed.
    if (!TrySuccess(header, message, context))
        OnFailed(header, MakeError(kMessageMissingCode, "Message Null"), context);
}

void MessageProcessBase::OnFailed(const Header* header, const Error& error, const std::any& context) const {
    const std::string name = TypeName(typeid(*this));
    Log::Warning("[{}]  Failed Code: {} Msg: {}", name, error.code(), error.msg());
    // Tracked before the handler check, so it is reported even when no failure handler is set.
    if (IsReply() && error.code() == QN::Core::kDecodeFailedCode) {
        NetHost::Current().TrackEvent("proto_parse_failed", error.msg());
    }
    if (!failedCallback) return Log::Warning("[{}] OnFailed Not Set FailedCallback", name);
    failedCallback(header, error, context);
}

void MessageProcessBase::LogMissingSuccessCallback() const {
    Log::Warning("[{}] OnSuccess Not Set SuccessCallback", TypeName(typeid(*this)));
}

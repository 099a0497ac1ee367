#pragma once

#include <any>
#include <functional>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace QN::Core::Message {
class ErrorResp;
class MessageHeader;
}  // namespace QN::Core::Message

namespace QN::Core {

/// Hears a reply, a push or a failure. Each pointer may be null, and is good for the call only.
using MessageCallback =
    std::function<void(const Message::MessageHeader* header, const google::protobuf::Message* message,
                       const Message::ErrorResp* error, const std::any& context)>;

// The client's own error codes, beside kDecodeFailedCode.
inline constexpr uint32_t kTimeOutCode = 10000;
inline constexpr uint32_t kMessageMissingCode = 10001;

}  // namespace QN::Core

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Message.pb.h"

// The body of a data frame in plain form: the header's length in two bytes, low byte first, then the header, then the
// message up to the body's end.

namespace QN::Core {

/// The ErrorResp code for a message that has no class or does not parse.
inline constexpr uint32_t kDecodeFailedCode = 4010;

/// A received body, taken apart. `payload` points into that body.
struct MessageBody {
    Message::MessageHeader header;
    std::string_view payload;
};

/// Holds either a message or an error, never both.
struct DecodedMessage {
    std::unique_ptr<google::protobuf::Message> message;
    std::optional<Message::ErrorResp> error;
};

Message::ErrorResp MakeError(uint32_t code, std::string text);

/// The header under which the client sends `request`.
Message::MessageHeader RequestHeader(uint64_t msgId, const google::protobuf::Message& request);

std::string EncodeBody(const Message::MessageHeader& header, const google::protobuf::Message& message);
/// The same with the message already serialized.
std::string EncodeBody(const Message::MessageHeader& header, std::string_view payload);

/// Nothing if the body is shorter than its header, or the header does not parse.
std::optional<MessageBody> SplitBody(std::string_view body);

/// What the server sent: a reply, a push or its own error. What cannot be read gives kDecodeFailedCode.
DecodedMessage DecodeToMessage(const MessageBody& body);

/// What a client sent, for the server's side of the connection. What cannot be read gives kDecodeFailedCode.
DecodedMessage DecodeToRequest(const MessageBody& body);

}  // namespace QN::Core

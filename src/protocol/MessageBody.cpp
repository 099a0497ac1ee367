/*
 * Packs a header and a message into one body and takes such a body apart again. Received bytes go
 * through SplitBody first, then DecodeToMessage or DecodeToRequest picks the class by the header's
 * handler number. Failures to decode come back as an ErrorResp value with the handler, id, status
 * and type in its text.
 */
#include "protocol/MessageBody.h"

#include <fmt/format.h>

#include "protocol/ProtosMgr.h"

namespace QN::Core {
namespace {

constexpr size_t kLengthSize = 2;

bool Parse(std::string_view bytes, google::protobuf::Message& message) {
    return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

DecodedMessage DecodeFailure(const Message::MessageHeader& header) {
    return {.error = MakeError(kDecodeFailedCode, fmt::format("DecodeToMessage failed {}-{}-{}-{}", header.handler(),
                                                              header.msgid(), MessageStatus_Name(header.msgstatus()),
                                                              MessageType_Name(header.msgtype())))};
}

// A null type means that the handler number has no class; it ends in the same failure as a payload
// that does not parse.
DecodedMessage DecodeAs(const ProtosMgr::Type* type, const MessageBody& body) {
    if (!type) return DecodeFailure(body.header);
    auto message = ProtosMgr::Create(*type);
    if (!Parse(body.payload, *message)) return DecodeFailure(body.header);
    return {.message = std::move(message)};
}

DecodedMessage DecodeError(const MessageBody& body) {
    Message::ErrorResp error;
    if (!Parse(body.payload, error)) return DecodeFailure(body.header);
    return {.error = std::move(error)};
}

}  // namespace

Message::ErrorResp MakeError(uint32_t code, std::string text) {
    Message::ErrorResp error;
    error.set_code(code);
    error.set_msg(std::move(text));
    return error;
}

Message::MessageHeader RequestHeader(uint64_t msgId, const google::protobuf::Message& request) {
    Message::MessageHeader header;
    header.set_msgid(msgId);
    header.set_handler(ProtosMgr::Type2HandlerByEnum(*request.GetDescriptor()));
    return header;
}

std::string EncodeBody(const Message::MessageHeader& header, const google::protobuf::Message& message) {
    return EncodeBody(header, message.SerializeAsString());
}

std::string EncodeBody(const Message::MessageHeader& header, std::string_view payload) {
    const size_t length = header.ByteSizeLong();
    // A header of 300 bytes (0x012C) is written as 2C 01. Two bytes can express lengths up to
    // 65535.
    std::string body{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    header.AppendToString(&body);
    body += payload;
    return body;
}

std::optional<MessageBody> SplitBody(std::string_view body) {
    if (body.size() < kLengthSize) return std::nullopt;
    // The casts matter where char is signed: a byte such as 0xC8 would otherwise turn negative and
    // spoil the sum. 2C 01 reads as 44 + 256 = 300.
    const size_t length = static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8;
    body.remove_prefix(kLengthSize);

    MessageBody parts;
    // The length is compared first, because `substr(length)` below throws when the position lies
    // past the end. A length equal to the remaining size is allowed and leaves an empty payload.
    if (length > body.size() || !Parse(body.substr(0, length), parts.header)) return std::nullopt;
    // A view, not a copy, so the received buffer must outlive the returned parts.
    parts.payload = body.substr(length);
    return parts;
}

DecodedMessage DecodeToMessage(const MessageBody& body) {
    // Looked up for an error too, so that an unknown handler is always logged.
    const auto* type = ProtosMgr::Handler2RespAndNotifyTypeByEnum(body.header.handler());
    return body.header.msgstatus() == Message::Error ? DecodeError(body) : DecodeAs(type, body);
}

// The message status is not looked at here, so a request marked as an error is still parsed as its
// request class.
DecodedMessage DecodeToRequest(const MessageBody& body) {
    return DecodeAs(ProtosMgr::Handler2ReqTypeByEnum(body.header.handler()), body);
}

}  // namespace QN::Core

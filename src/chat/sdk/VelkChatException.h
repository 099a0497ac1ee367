#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace VelkChat {

/// What went wrong with a chat operation: a code of ChatErrorCode (or -1 for a local failure) and its reason, which is
/// also the message.
class VelkChatException : public std::runtime_error {
public:
    VelkChatException(int32_t code, std::string reason)
        : std::runtime_error(reason), Code(code), Reason(std::move(reason)) {}

    int32_t Code;
    std::string Reason;

    static const VelkChatException ErrorNetworkUnavailable;
    static const VelkChatException ErrorMqttServerUnavailable;
    static const VelkChatException ErrorInvalidTopicId;
    static const VelkChatException ErrorInvalidClientId;
    static const VelkChatException ErrorInvalidServerDomain;
    static const VelkChatException ErrorRoomUserOverLimit;
};

/// The error of a chat answer: none on success.
using ChatError = std::optional<VelkChatException>;

}  // namespace VelkChat

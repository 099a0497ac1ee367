#pragma once

#include <cstdint>

namespace VelkChat {

/// The codes of the chat service's replies and of the library's own errors.
struct ChatErrorCode {
    static constexpr int32_t ErrorBadArgument = 4801;
    static constexpr int32_t ErrorRequestFailed = 4802;
    static constexpr int32_t ErrorInvalidRequest = 4803;
    static constexpr int32_t ErrorAuthFailed = 4804;
    static constexpr int32_t Ok = 2000;
    static constexpr int32_t ParamsValidateError = 4000;
    static constexpr int32_t SdkNotInit = 4001;
    static constexpr int32_t ServerIsBusy = 4002;
    /// No answer within the time-out.
    static constexpr int32_t ServerTimeout = 4003;
    /// An answer that cannot be used.
    static constexpr int32_t ServerUnknownError = 4004;
    /// A JSON answer that does not decode.
    static constexpr int32_t SerializationFailed = 4005;
    static constexpr int32_t RoomUserCountOverLimit = 4006;
    static constexpr int32_t NotJoinRoomYet = 4007;
    static constexpr int32_t AlreadyJoinRoom = 4008;
    static constexpr int32_t ChatMqttServerConnectFailed = 4009;
};

}  // namespace VelkChat

#pragma once

#include <string>

#include "chat/VTChatManager.h"
#include "framework/Prelude.h"

/// A message of a room, as the strip reads it.
struct VantorMqttMsg {
    struct SimpleUserInfo {
        std::string nameStr;
        /// 0 male, 1 female, 2 private.
        int sexIndex = 0;
        bool isAdmin = false;
    };
    struct MqttMsg {
        struct Types {
            enum class Type { Chat, InputStart, InputEnd, Announcement };
        };
        Types::Type type = Types::Type::Chat;
        std::string content;
        /// The uuid of the player who sent it.
        std::string sender;
    };

    std::string topicId;
    SimpleUserInfo simpleUserInfo;
    MqttMsg mqttMsg;
    /// The lines that its bubble needs, as the chat window measured them before adding it.
    int lineNum = 1;
};

/// What went wrong with a chat request.
struct VelkChatException {
    std::string Reason;
};

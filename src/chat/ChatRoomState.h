#pragma once

#include <string>

#include "chat/VTChatRunningData.h"
#include "framework/Prelude.h"

namespace engine {
class Text;
}

/// The part of VTChatManager that the play page's chat strip reads: the room of the player's war zone and the marker
/// texts that stand for gifts and duel invitations. The chat service itself is not in this game, so nothing joins.
class VTChatManager {
public:
    static inline const std::string mAppId_ = "3017";
    static inline const std::string mLogTag_ = "******CHAT_CLIENT******";
    static inline const std::string mLuckyGiftCode_ = "Chat_LuckyGift";
    static inline const std::string mPayMoneyGiftCode_ = "Chat_PayMoneyGift";
    static inline const std::string mChatPvpTag_ = "Chat_Pvp_1v1";

    /// The topic of the room joined, and whether it is.
    static inline PerRun<std::string> mTestTopic_;
    static inline PerRun<bool> mHasJoinRoom_;
    /// The next read of the history is the first, and comes from the server.
    static inline PerRun<bool> mIsInitChatHistory_{true};
    static inline PerRun<bool> mHasInit;
    static inline PerRun<bool> mIsPagePlayDestory_;

    /// Starts the chat service; there is none to start here.
    static void InitChatSdk() {}

    /// Makes the emoji records anew from the table.
    static void InitVTChatRunningData();
    /// The emoji records, made on first use: a line with emoji may be shown before the chat starts.
    static VTChatRunningData& GetVTChatRunningData();
    /// The row of the first emoji whose tag is the text, braces included, or -1.
    static int SearchTargetStrIsEmojiStr(const std::string& text);
    /// The lines that a chat bubble needs for the text in that text's font: its breaks, and one line for each 320
    /// units of width.
    static int GetLinesByText(const engine::Text& element, const std::string& text);
    /// How often the part stands in the text, without overlapping.
    static int SubstringCount(const std::string& text, const std::string& part);

private:
    static inline PerRun<VTChatRunningData> mVTChatRunningData_;
    static inline PerRun<bool> mHasEmojiData_;
};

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

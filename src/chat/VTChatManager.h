#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/PvpMatch.h"
#include "chat/VTChatRunningData.h"
#include "framework/Prelude.h"
#include "framework/json/Json.h"

class BaseEquipmentData;
enum class QualityType;
namespace engine {
class Text;
}

/// The game's side of the chat: whether it has started and joined the room of the player's war zone, its emoji,
/// equipment links and duel invitations in chat lines. What a duel exchanges is its base, PvpMatch.
class VTChatManager : public PvpMatch {
public:
    /// The kinds of red envelope that a chat line can carry.
    enum class ChatGiftType { eLuckyGift, ePayMoneyGift };
    /// What a claim of a red envelope answers.
    enum class RedEnvelopeBackStatus { eSuccess = 1, eNone = 2, eInvalid = 3, eGeted = 4 };

    static inline const std::string mLogTag_ = "******CHAT_CLIENT******";
    /// The first part of a chat line, before its "|", that marks a lucky gift, a paid gift or a duel invitation. All
    /// clients share them.
    static inline const std::string mLuckyGiftCode_ = "Chat_LuckyGift";
    static inline const std::string mPayMoneyGiftCode_ = "Chat_PayMoneyGift";
    static inline const std::string mChatPvpTag_ = "Chat_Pvp_1v1";
    static constexpr int mLuckyEquipmentCount_ = 2;
    /// Of the world room.
    static constexpr int kWorldRoomLimit = 1500;

    /// The chat's settings: its service, the game's GM service, the application id that prefixes every room, and the
    /// address of the duel service. The network settings give them as the chat starts.
    static inline PerRun<std::string> mChatServer_;
    static inline PerRun<std::string> mGMServer_;
    static inline PerRun<std::string> mAppId_{std::string("3017")};
    static inline PerRun<std::string> mChatCloudServer_;

    /// The topic of the world room once joined, and whether it is.
    static inline PerRun<std::string> mTestTopic_;
    static inline PerRun<bool> mHasJoinRoom_;
    /// The chat library has started.
    static inline PerRun<bool> mHasInit;
    /// A start is under way.
    static inline PerRun<bool> mIsInitting_;
    /// The next read of the world room's history is the play page's first, and comes from the server.
    static inline PerRun<bool> mIsInitChatHistory_{true};
    /// The play page has gone; a history that it asked for is then dropped.
    static inline PerRun<bool> mIsPagePlayDestory_;

    /// Starts the chat with the settings and the player's uuid as its client id, unless it has started or is
    /// starting. When it has, "ChatJoinRoom" tells the play page to join the world room.
    static void InitChatSdk();
    static void TakeSettings();
    /// The world room of the player's war zone.
    static std::string WorldRoomTopic();

    /// Makes the emoji records anew from the table.
    static void InitVTChatRunningData();
    /// The emoji records, made on first use: a line with emoji may be shown before the chat starts.
    static VTChatRunningData& GetVTChatRunningData();
    /// The row of the first emoji whose tag is the text, braces included, or -1.
    static int SearchTargetStrIsEmojiStr(const std::string& text);

    /// Posts the link of a piece of equipment ("equipType", "equipIndex", "equipLv", "suitIndex") on the world room,
    /// then hides the chat window's more panel. Nothing before the room is joined.
    static void SendEuqipmentMassage(const Json& link);
    /// Red envelopes are posted by the server's own players only.
    static void SendChatGift(ChatGiftType type);
    /// Posts the invitation to a duel room ("roomId", "costType", "costNum") on the world room; also needs the duel
    /// service.
    static void SendPvpBattle(const Json& invitation);
    /// The piece of equipment that a link names, or null for a text that is no link or names nothing: links are other
    /// players' input.
    static std::shared_ptr<BaseEquipmentData> GetEquipByJson(const std::string& text);
    static int CheckEquipmentNumberByQualityType(const std::vector<std::shared_ptr<BaseEquipmentData>>& list,
                                                 QualityType quality);
    /// The kind of a chat line by its first part: a gift or an invitation, or a plain line.
    static bool IsGiftLine(const std::string& content);
    static bool IsPvpLine(const std::string& content);

    /// The lines that a chat bubble needs for the text in that text's font: its breaks, and one line for each 320
    /// units of width.
    static int GetLinesByText(const engine::Text& element, const std::string& text);
    /// How often the part stands in the text, without overlapping.
    static int SubstringCount(const std::string& text, const std::string& part);
    /// The text without its colour tags.
    static std::string GetString(std::string text);

private:
    static inline PerRun<VTChatRunningData> mVTChatRunningData_;
    static inline PerRun<bool> mHasEmojiData_;
};

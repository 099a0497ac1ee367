#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The play page's one-line chat strip: the last message of the war zone's world room, its sender's mark and name,
/// and the text scrolling through from right to left without end. Once the chat is open to the player, the page
/// starts the chat, joins the room and shows the strip, and a tap on it opens the world chat.
class Page_PlayChatStrip final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayChatStrip";
    static constexpr int kRoomMembers = 1500;
    /// Units a second.
    static constexpr float kScrollSpeed = 100.f;

    void JoinRoom();
    void JoinRoomCallBack(const std::string& newRoomId, const ChatError& error);
    void RefreshChatHistory(bool isRefresh);
    void LevelChatRoom();
    void OnReceiveMessage(const VantorMqttMsg* message, const ChatError& error);
    /// The text to scroll: empty for a gift or a duel invitation, which show their label instead.
    std::string CheckHasSpecialContent(const std::string& content);
    void InitChatEnter();
    /// One cycle of the scroll, which starts itself again.
    Routine Scrolling();

    /// The room of the player's war zone.
    static std::string RoomTopic();

    std::string chat_name;
    std::string chat_str;
    RoutineHandle scrolling;
    Tween tweener1, tweener2, tweener3;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ReadHistory();
    /// The last line of the room that the chat keeps, from its own store.
    void ShowLastKeptLine();

    Handle<Node> Bg_Chat_Minimized, Text_Chat_Channel_World, Text_Chat_Channel_Private;
    Handle<Node> Icon_Chat_Gender_Male, Icon_Chat_Gender_Female, Icon_Chat_Gender_Private, Icon_GM;
    Handle<Text> Text_Chat_Name, Text_Name_GM, Text_Chat_Dialog;
    Handle<Node> Icon_ChatGift_Chest_Mini, Text_ChatGift_OuHuang, Text_ChatGift_HaoQi, Text_Chat_Pvp;
    bool mBound_ = false;
    VantorChatService::MessageEvent::Id mMessageListener_{};
};

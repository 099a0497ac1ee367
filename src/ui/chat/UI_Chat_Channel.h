#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "chat/sdk/MqttAdminServer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/lists/ChatEnhancedScrollController.h"

class VTChatEmojiData;

/// One emoji of the more panel: a tap adds its tag to the input, while that shows no more than five.
class Btn_Emoji_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Btn_Emoji_ItemSAComponent";

    void InitData(int index, Handle<InputField> input);
    void ShowLog(std::string_view text) const;

    View<Button> SrcType{this, "."};
    View<Image> Icon{this, "Icon"};

    std::shared_ptr<VTChatEmojiData> mEmojiData_;
    Handle<InputField> mInputField_;

private:
    void OnStart() override;
};

/// One stake of the duel tab.
class Btn_Bet_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Btn_Bet_ItemSAComponent";

    void ShowLog(std::string_view text) const;

    View<Button> SrcType{this, "."};
    View<Node> Icon_Coin{this, "Icon_Coin"};
    View<Node> Icon_Gem{this, "Icon_Gem"};
    View<Text> Text_Bet_Num{this, "Text_Bet_Num"};
};

/// The world chat: the room's last lines and those that arrive, the player's own under a length limit, a cool-down
/// and no repeat, and a more panel of emoji, links of the worn equipment and duel stakes. A stake opens a room of the
/// player's, advertised on the room as an invitation, and a waiting panel until someone joins or the player leaves.
class UI_Chat_Channel final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Chat_Channel";
    /// The lines kept on display.
    static constexpr size_t kMaxMessages = 201;
    static constexpr int kHistoryLines = 50;
    /// Characters.
    static constexpr int kMaxLength = 128;
    /// Marks of 60 frames.
    static constexpr int kSpeakCoolDown = 5;
    static constexpr int kGiftLines = 5;
    static constexpr int kOwnInvitationLines = 2;
    /// Seconds of waiting before the player may leave the room.
    static constexpr float kCancelAfter = 10.f;
    /// Seconds between two tries to reach the broker while the window says that it cannot.
    static constexpr float kRejoinEvery = 5.f;
    static constexpr int kBets[] = {1000, 5000, 10000};
    /// The stage on which duels are fought, whose bundles must be there.
    static constexpr int kPvpStage = 11;

    void Init() override;
    void OnReceiveMessage(const VantorMqttMsg& message, const ChatError& error);
    void GetChatHistoryMessage();
    void SetLines(VantorMqttMsg& message);
    void AddMessage(VantorMqttMsg message);
    /// Equipment links in the text become the pieces' names, in their brackets.
    static std::string ParseText(const std::string& content);
    /// 5 for a gift or an invitation, whose bubbles are that tall, else 0.
    static int CheckHasSpecialContent(const std::string& content);
    /// Without "<" and ">".
    static std::string StringFilter(const std::string& text);

    void InitPvpBattleMsg(int costType, int costNum);
    /// Runs the action once the duel's stage is downloaded; true when it could run at once.
    static bool CheckPvpStageBundle(std::function<void()> action);
    void ShowPvpMatchBtn();
    void HidePvpMatchBtn(bool isQuitRoom);
    void ShowLog(std::string_view text) const;

    const ChatEnhancedScrollController::Messages& Messages() const { return *mMessageList_; }

    View<ScrollView> Bg_ChatDialog{this, "Bg_ChatDialog"};
    View<Text> Chat_Text_UseCode{this, "Chat_Text_UseCode"};
    View<Node> Bg_Chat_More{this, "Bg_Chat_More"};
    View<Toggle> Btn_Tab_Emoji{this, "Btn_Tab_Emoji"};
    View<Toggle> Btn_Tab_Equip{this, "Btn_Tab_Equip"};
    View<Toggle> Btn_Tab_Pvp{this, "Btn_Tab_Pvp"};
    View<Node> Scroll_View_Emoji{this, "Scroll_View_Emoji"};
    View<Node> Scroll_View_Equip{this, "Scroll_View_Equip"};
    View<Node> Scroll_View_Pvp{this, "Scroll_View_Pvp"};
    View<Btn_Emoji_ItemSAComponent> Btn_Emoji_Item{this, "Btn_Emoji_Item"};
    View<Node> Equip_List{this, "Equip_List"};
    View<Btn_Bet_ItemSAComponent> Btn_Bet_Item{this, "Btn_Bet_Item"};
    View<Node> Bg_Top{this, "Bg_Top"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<InputField> InputField_Chat{this, "InputField_Chat"};
    View<Button> Btn_More{this, "Btn_More"};
    View<Button> Btn_Send{this, "Btn_Send"};
    View<Node> Bg_Pvp_Match{this, "Bg_Pvp_Match"};
    View<Text> Text_Wait_Time{this, "Text_Wait_Time"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Node> Offline{this, "Offline"};
    View<Button> Btn_Reconnect{this, "Btn_Reconnect"};
    View<Node> Network_Connect{this, "Network_Connect"};
    View<ChatEnhancedScrollController> ChatList{this, "Bg_ChatDialog"};

    std::shared_ptr<ChatEnhancedScrollController::Messages> mMessageList_ =
        std::make_shared<ChatEnhancedScrollController::Messages>();
    /// Lines came in since the list last showed them.
    bool mHasNewLines_ = false;
    bool mIsStartPvpMatch_ = false;
    float mPvpMatchTime_ = 0.f;
    int mPvpRoomId_ = 0;
    PvpLevelDataType mPvpLevelDataType_ = PvpLevelDataType::eCoinLevel;
    PvpFriendlyType mFriendlyType_ = PvpFriendlyType::eNormal;
    int mSpeakDistanceTime_ = kSpeakCoolDown;
    bool mIsStopSpeak_ = false;
    std::string mLastSpeakContent_;
    /// `Offline` is up because a line found the broker away, and goes when the chat's link is back.
    bool mIsOfflineForLink_ = false;
    /// Seconds until the chat is asked again to find its broker, while `Offline` is up for it.
    float mRejoinIn_ = 0.f;

private:
    void Update() override;
    /// Shows the lines that came in during the frame, all at once.
    void LateUpdate() override;
    void OnDisposed() override;
    /// Lists the room's history, then what came in live while it was read.
    void TakeHistory(const std::vector<VantorMqttMsg>& lines);
    void Send();
    void ShowMore(bool show);
    void ShowTab(int tab);
    void InitEmojiTab();
    void InitEquipTab();
    void InitPvpTab();
    void Bet(int amount);
    void OnNotifyPvpRoom(const std::string& text);
    static void LeaveRoom(int roomId);
    void Leave();

    /// The broker refused a line of the player's: says why, and lets the same text be sent again.
    void OnLineRefused(const VelkChat::LineRefusal& refusal);

    VantorChatService::MessageEvent::Id mMessageListener_{};
    VelkChat::Utils::ChatEvent<const VelkChat::LineRefusal&>::Id mRefusalListener_{};
};

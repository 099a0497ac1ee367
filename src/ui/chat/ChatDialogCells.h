#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class EmojiText;

/// What the own line and another player's line share: the sender's avatar in the frame of their month card, name,
/// gender and time, and the bubble, which is text, a red envelope or a duel invitation.
class ChatDialogCell : public RecycleScrollerCell {
public:
    /// The clock time of a send time in seconds, or in milliseconds when that is out of range; now when both are.
    static std::string SendTimeText(int64_t sendAt);
    /// The parts of a line, split at "|".
    static std::vector<std::string> Parts(const std::string& content);

    View<Node> Bg_Avatar{this, "Bg_Avatar"};
    View<Node> Bg_Avatar_Nomal{this, "Bg_Avatar_Nomal"};
    View<Node> Bg_Avatar_Silver{this, "Bg_Avatar_Silver"};
    View<Node> Bg_Avatar_Gold{this, "Bg_Avatar_Gold"};
    View<Node> Bg_Avatar_Super{this, "Bg_Avatar_Super"};
    View<Image> Avatar{this, "Avatar"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Name_Silver{this, "Text_Name_Silver"};
    View<Text> Text_Name_Gold{this, "Text_Name_Gold"};
    View<Text> Text_Name_Super{this, "Text_Name_Super"};
    View<Node> Icon_Chat_Gender_Male{this, "Icon_Chat_Gender_Male"};
    View<Node> Icon_Chat_Gender_Female{this, "Icon_Chat_Gender_Female"};
    View<Node> Icon_Chat_Gender_Private{this, "Icon_Chat_Gender_Private"};
    View<Node> Icon_Flag{this, "Icon_Flag"};
    View<Node> Bg_Dialog{this, "Bg_Dialog"};
    View<EmojiText> Text_Dialog{this, "Text_Dialog"};
    View<Button> Bg_ChatGift{this, "Bg_ChatGift"};
    View<Node> Text_ChatGift{this, "Text_ChatGift"};
    View<Node> Text_ChatGift_OuHuang{this, "Text_ChatGift_OuHuang"};
    View<Node> Text_ChatGift_HaoQi{this, "Text_ChatGift_HaoQi"};
    View<Node> Bg_Pvp{this, "Bg_Pvp"};
    View<Node> Text_Pvp{this, "Text_Pvp"};

    std::vector<std::string> mMessageTag_;
    VTChatManager::ChatGiftType mChatGiftType_ = VTChatManager::ChatGiftType::eLuckyGift;
    /// A claim of a red envelope is under way.
    bool mBtnLock_ = false;

    /// The line shown.
    const VantorMqttMsg& Message() const { return mMessage_; }

protected:
    /// Sets the gift or invitation look; the text for the bubble, empty for those two.
    std::string CheckHasChatGift(const std::string& content);
    /// The own cell shows its invitation without the means to join it.
    virtual void ShowInvitation(const Json&) {}
    virtual void ResetInvitation() {}
    /// Avatar, frame, name, flag and gender; the avatar's button opens the profile.
    void CommonLook(const SimpleUserInfo& sender, bool own);
    void InitButtonEvent();

    VantorMqttMsg mMessage_;
};

/// The player's own line.
class ChatDialog_OneselfSAComponent final : public ChatDialogCell {
public:
    static constexpr std::string_view NAME = "ChatDialog_OneselfSAComponent";

    void Init(const VantorMqttMsg& message);
    void ShowLog(std::string_view text) const;
};

/// Another player's line: it may be translated, and an invitation joined. A chat officer's line has a look of its own
/// and opens no profile.
class ChatDialog_OthersSAComponent final : public ChatDialogCell {
public:
    static constexpr std::string_view NAME = "ChatDialog_OthersSAComponent";
    static constexpr std::string_view kOfficerName = "Vantor通讯官";
    static constexpr std::string_view kOfficerAvatar = "Icons/Avatars[radar]";

    void Init(const VantorMqttMsg& message);
    /// The officer's picture, once it has loaded.
    void LoadIconAsync();
    void ShowLog(std::string_view text) const;

    View<Text> Text_Name_GM{this, "Text_Name_GM"};
    View<Node> Icon_GM{this, "Icon_GM"};
    View<Button> Btn_Pvp{this, "Btn_Pvp"};
    /// In place of the join button once the invitation is over.
    View<Node> Text_PvpOver{this, "Text_PvpOver"};
    View<Node> Icon_Gem{this, "Icon_Gem"};
    View<Node> Icon_Coin{this, "Icon_Coin"};
    View<Text> Text_Bet_Num{this, "Text_Bet_Num"};
    View<Button> Btn_Translation{this, "Btn_Translation"};

    int mRoomId = 0;
    /// A translation is under way.
    bool mIsLock = false;

private:
    void ShowInvitation(const Json& invitation) override;
    void ResetInvitation() override;
    void JoinRoom(int costType, int costNum);
    /// An invitation is over once its room has held its duel, has turned a join away, or has been given up.
    bool IsInvitationOver() const;
    void ShowInvitationOver();
    void ShowTranslation(const std::string& shown);
    void AdminLook(bool admin);
};

/// A bulletin: its text is a numbered template that the text expands, with player names that open their profile.
class ChatDialog_AnnouncementSAComponent final : public RecycleScrollerCell {
public:
    static constexpr std::string_view NAME = "ChatDialog_AnnouncementSAComponent";

    void Init(const VantorMqttMsg& message);
    void OpenPlayerInfo();
    void ShowLog(std::string_view text) const;

    View<Node> Bg_Dialog{this, "Bg_Dialog"};
    View<EmojiText> Text_Dialog{this, "Text_Dialog"};

    VantorMqttMsg msg;
};

/// A notice line; no message selects it.
class ChatDialog_NoticeSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "ChatDialog_NoticeSAComponent";

    void ShowLog(std::string_view text) const;

    View<Text> Text_Name{this, "Text_Name"};
};

/*
 * Fills the rows of the chat list from messages. Init of an own or another player's row stores the
 * message, lets CheckHasChatGift choose between text, red envelope and duel invitation, and paints
 * the sender with CommonLook; another player's row goes on to translation and the officer's look.
 * Rows are reused, so the setup resets what an earlier line left, and late replies reach a row
 * through a Handle that is tested first.
 */
#include "ui/chat/ChatDialogCells.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "data/loading/AddressableAssetLoader.h"
#include "data/profile/AvatarData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/backend/BackEndRequests.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/http/Draws.pb.h"
#include "ui/chat/ChatLinks.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/chat/UI_Chat_Gift.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "ui/widgets/layout/Shown.h"
#include "ui/widgets/text/EmojiText.h"

namespace {

constexpr int kPvpLockedTip = 66;
constexpr int kInvalidGiftTip = 116;
constexpr int kRoomRefusedTip = 165;
constexpr int kSilentTip = 168;
/// The last millisecond that a calendar shows, at the end of the year 9999.
constexpr int64_t kLastMillis = 253'402'300'799'999;
/// The server gives a duel's room up this long after it was made.
constexpr int64_t kRoomLifeSeconds = 3600;

using Status = VTChatManager::RedEnvelopeBackStatus;

/// Opens the profile of another player, as the server has it.
void OpenProfile(const std::string& uuid) {
    PlaneTcpOp::GetPlayerInfo(uuid, [](bool success, const std::shared_ptr<PlayerInfo>& info) {
        if (!success || !info) return;
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_PlayerInfo>(UI_PlayerInfo::NAME))
            window->InitWithData(info, nullptr);
    });
}

}  // namespace

// The size of the number decides its unit: 1'700'000'000 is at most 253'402'300'799 and is
// multiplied by 1000, while 1'700'000'000'000 is above that and is taken as milliseconds already.
// A negative number, or one beyond kLastMillis, keeps the current time set at the top.
std::string ChatDialogCell::SendTimeText(int64_t sendAt) {
    int64_t millis = Calendar::GetTimeStamp(true);
    if (sendAt >= 0 && sendAt <= kLastMillis / 1000) {
        millis = sendAt * 1000;
    } else if (sendAt >= 0 && sendAt <= kLastMillis) {
        millis = sendAt;
    }
    const DateTime local = Calendar::TimestampToDateTime(millis);
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(local.reading - local.Date()));
    return fmt::format("{:02}:{:02}:{:02}", clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::vector<std::string> ChatDialogCell::Parts(const std::string& content) {
    return Split(content, "|");
}

// Puts the row back to a plain text bubble first, then switches it to a gift or an invitation
// where the first part of the content says so. The caller writes the returned text into
// Text_Dialog. An empty return also stands for a tagged invitation that could not be read.
std::string ChatDialogCell::CheckHasChatGift(const std::string& content) {
    SetShown(Handle<Node>(Bg_ChatGift ? &Bg_ChatGift->GetNode() : nullptr), false);
    Text_ChatGift.SetActive(false);
    Text_ChatGift_OuHuang.SetActive(false);
    Text_ChatGift_HaoQi.SetActive(false);
    Bg_Dialog.SetActive(true);
    Text_Dialog.SetActive(true);
    Bg_Pvp.SetActive(false);
    Text_Pvp.SetActive(false);
    // Handlers of the line shown before must go, or one tap would act for both lines.
    Bg_ChatGift->OnClick.Clear();
    Text_Dialog->SetLinkTap(this, OpenChatLink);
    ResetInvitation();

    mMessageTag_ = Parts(content);
    const std::string& code = mMessageTag_.front();
    if (code == VTChatManager::mLuckyGiftCode_ || code == VTChatManager::mPayMoneyGiftCode_) {
        const bool lucky = code == VTChatManager::mLuckyGiftCode_;
        mChatGiftType_ = lucky ? VTChatManager::ChatGiftType::eLuckyGift : VTChatManager::ChatGiftType::ePayMoneyGift;
        Bg_ChatGift.SetActive(true);
        Text_ChatGift.SetActive(true);
        (lucky ? Text_ChatGift_OuHuang : Text_ChatGift_HaoQi).SetActive(true);
        Bg_Dialog.SetActive(false);
        Text_Dialog.SetActive(false);
        Bg_ChatGift->OnClick.Add(this, [this] { InitButtonEvent(); });
        return {};
    }
    if (code == VTChatManager::mChatPvpTag_) {
        if (mMessageTag_.size() < 2) return {};
        Json invitation;
        // The payload comes with the message and may be no JSON at all; the parse error ends here,
        // and the row keeps its text bubble with no text.
        try {
            invitation = json::Parse(mMessageTag_[1]);
        } catch (const std::exception&) {
            return {};
        }
        // All three numbers are required before a node changes, so ShowInvitation can count on
        // them.
        if (!json::Int(invitation, "roomId") || !json::Int(invitation, "costType") || !json::Int(invitation, "costNum"))
            return {};
        Bg_Dialog.SetActive(false);
        Text_Dialog.SetActive(false);
        Bg_Pvp.SetActive(true);
        Text_Pvp.SetActive(true);
        ShowInvitation(invitation);
        return {};
    }
    return content;
}

// Claims the envelope with the second part of the message. mBtnLock_ stops a second tap while the
// claim runs, and the reply releases it before it looks at the status, so the button works again
// after any result.
void ChatDialogCell::InitButtonEvent() {
    if (mBtnLock_ || mMessageTag_.size() < 2) return;
    mBtnLock_ = true;
    const VTChatManager::ChatGiftType type = mChatGiftType_;
    BackEndRequests::GetRedEnvelope(
        mMessageTag_[1],
        [cell = Handle(this), type](int status, int diamonds, const std::vector<RedEnvelopePlayerInfo>& receivers,
                                    const RedEnvelopeInfo* envelope) {
            // The gift window belongs to the player's tap and not to the row, so it opens even
            // when the row is gone.
            if (cell) cell->mBtnLock_ = false;
            switch (static_cast<Status>(status)) {
                case Status::eSuccess:
                case Status::eNone:
                case Status::eGeted: {
                    const auto window =
                        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Chat_Gift>(UI_Chat_Gift::NAME);
                    // The last argument separates a fresh claim from the other two results: it is
                    // false for eSuccess and true for eNone and eGeted. Without an envelope in the
                    // reply an empty RedEnvelopeInfo goes in.
                    if (window)
                        window->InitData(type, diamonds, receivers, envelope ? *envelope : RedEnvelopeInfo(),
                                         static_cast<Status>(status) != Status::eSuccess);
                    return;
                }
                case Status::eInvalid:
                    return Running<Tips>().ShowTips(Tips::GetShowText(kInvalidGiftTip), true);
            }
        });
}

// The own row takes the avatar that is current in the catalogue, not the index sent with the
// message, so old own lines follow a change of avatar once they are drawn again.
void ChatDialogCell::CommonLook(const SimpleUserInfo& sender, bool own) {
    const auto avatar = own ? Running<AvatarCatalogue>().GetCurAvatarData()
                            : Running<AvatarCatalogue>().GetAvatarDataByIndex(static_cast<int>(sender.iconIndex));
    if (avatar) {
        auto show = [picture = Handle<Image>(Avatar)](std::shared_ptr<Sprite> sprite) {
            if (picture && sprite) picture->SetSprite(std::move(sprite));
        };
        Manager<SessionFlags>().mStyleTag_ ? avatar->GetIconEN(show) : avatar->GetIcon(show);
    }
    const int card = sender.monthCardIndex;
    const View<Node>* frames[] = {&Bg_Avatar_Nomal, &Bg_Avatar_Silver, &Bg_Avatar_Gold, &Bg_Avatar_Super};
    const View<Text>* names[] = {&Text_Name, &Text_Name_Silver, &Text_Name_Gold, &Text_Name_Super};
    // Shows the frame and the name at the month card's index and hides the other three, so card 2
    // lights Gold; an index outside 0 to 3 shows none. The name goes into all four texts.
    for (int i = 0; i < 4; ++i) {
        frames[i]->SetActive(i == card);
        names[i]->SetActive(i == card);
        (*names[i])->SetText(sender.nameStr);
    }
    Icon_Flag.SetActive(false);
    Icon_Chat_Gender_Male.SetActive(sender.sexIndex == 0);
    Icon_Chat_Gender_Female.SetActive(sender.sexIndex == 1);
    Icon_Chat_Gender_Private.SetActive(sender.sexIndex == 2);
    const auto button = Bg_Avatar->GetComponent<Button>();
    if (!button) return;
    button->OnClick.Clear();
    if (own) {
        button->OnClick.Add(this, [] {
            if (const auto window =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_PlayerInfo>(UI_PlayerInfo::NAME))
                window->ShowSelfInfo(false);
        });
    } else {
        // The uuid is copied into the handler because sender is a reference that need not last
        // until the tap.
        button->OnClick.Add(this, [uuid = sender.uuid] { OpenProfile(uuid); });
    }
}

void ChatDialog_OneselfSAComponent::Init(const VantorMqttMsg& message) {
    mMessage_ = message;
    Text_Time->SetText(SendTimeText(message.mqttMsg.sendat()));
    Text_Dialog->SetText(CheckHasChatGift(message.mqttMsg.content()));
    CommonLook(message.simpleUserInfo, true);
}

void ChatDialog_OneselfSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ChatDialog_OneselfSAComponent:]{}", text);
}

// The order of the steps matters. mMessage_ is stored first because IsInvitationOver, reached
// through CheckHasChatGift, reads the send time from it. The text is set before ShowTranslation,
// which looks at Text_Dialog, and AdminLook comes last to hide names and gender icons that
// CommonLook has just switched on.
void ChatDialog_OthersSAComponent::Init(const VantorMqttMsg& message) {
    mMessage_ = message;
    Text_Name.SetActive(true);
    Text_Name_GM.SetActive(false);
    Text_Name->SetText(message.simpleUserInfo.nameStr);
    Text_Name_GM->SetText(Localizer::Get(kOfficerName));
    Text_Time->SetText(SendTimeText(message.mqttMsg.sendat()));
    const std::string shown = CheckHasChatGift(message.mqttMsg.content());
    Text_Dialog->SetText(shown);
    CommonLook(message.simpleUserInfo, false);
    ShowTranslation(shown);
    AdminLook(message.simpleUserInfo.isAdmin);
}

void ChatDialog_OthersSAComponent::ResetInvitation() {
    Btn_Pvp.SetActive(false);
    Text_PvpOver.SetActive(false);
    Btn_Pvp->OnClick.Clear();
}

// Either sign is enough: the room is marked as finished, or its line is old. With a send time of
// 1'000'000 and a clock of 1'003'600 the age is 3600 and the invitation is over; at 1'003'599 it
// is still open. A send time of 0 or less says nothing about the age.
bool ChatDialog_OthersSAComponent::IsInvitationOver() const {
    if (VTChatManager::IsRoomFinished(mRoomId)) return true;
    // The server gives a room up an hour after it was made.
    int64_t sent = mMessage_.mqttMsg.sendat();
    if (sent > kLastMillis / 1000) sent /= 1000;
    return sent > 0 && Calendar::GetTimeStamp(false) - sent >= kRoomLifeSeconds;
}

void ChatDialog_OthersSAComponent::ShowInvitationOver() {
    Btn_Pvp.SetActive(false);
    Btn_Pvp->OnClick.Clear();
    Text_PvpOver.SetActive(true);
}

// mRoomId is stored before IsInvitationOver asks about it. An invitation that is over still shows
// its stake, but gets no join handler.
void ChatDialog_OthersSAComponent::ShowInvitation(const Json& invitation) {
    mRoomId = json::Int(invitation, "roomId").value_or(0);
    const int costType = json::Int(invitation, "costType").value_or(0);
    const int costNum = json::Int(invitation, "costNum").value_or(0);
    Icon_Gem.SetActive(costType == 1);
    Icon_Coin.SetActive(costType == 0);
    Text_Bet_Num->SetText(Counts::CountText(costNum));
    if (IsInvitationOver()) return ShowInvitationOver();
    Btn_Pvp.SetActive(true);
    Btn_Pvp->OnClick.Add(this, [this, costType, costNum] { JoinRoom(costType, costNum); });
}

// Runs through the conditions in turn: PvP unlocked, no battle being entered, stage bundles
// present, enough currency. Then the server is asked, and its answer decides between a tip and the
// match window.
void ChatDialog_OthersSAComponent::JoinRoom(int costType, int costNum) {
    if (!PvpStanding::IsPvpVaild())
        return Running<Tips>().ShowTips(
            Format(Tips::GetShowText(kPvpLockedTip), UnlockStages::ShownStage(UnlockStages::UL_Pvp)), true);
    if (*VTChatManager::mIsEnteringBattle_) return;
    // A copy, because the row may take another invitation while bundles load or the server
    // answers.
    const int room = mRoomId;
    UI_Chat_Channel::CheckPvpStageBundle([room, costType, costNum, cell = Handle<ChatDialog_OthersSAComponent>(this)] {
        const Wallet& wallet = Running<Wallet>();
        // The balance is read inside the callback, after a possible download, so it is the current
        // one. A balance equal to the stake is enough.
        if (costType != 0 && wallet.DiamondCount() < costNum) {
            UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_LackShop_Gem");
            return;
        }
        if (costType == 0 && wallet.GoldCount() < costNum) {
            UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_RescueGoldCoins");
            return;
        }
        const PvpFriendlyType fee = VTChatManager::GetPvpFriendlyTypeByCostTypeAndCostNum(costType, costNum);
        PlaneTcpOp::JoinPvpRoom(
            false, room, static_cast<int>(fee),
            [room, costType, fee, cell](bool success, int roomId, int, const std::string&) {
                if (!success) return (void)Running<Tips>().ShowTips(kSilentTip);
                if (roomId < 0) {
                    // The room is full, decided or given up: its invitation is over, and shows so.
                    VTChatManager::MarkRoomFinished(room);
                    // The shared mark serves rows drawn later; this row changes now, if it still
                    // holds the same room.
                    if (cell && cell->mRoomId == room) cell->ShowInvitationOver();
                    return (void)Running<Tips>().ShowTips(kRoomRefusedTip);
                }
                // A paid room that hands over to its battle meanwhile keeps it: this one opens no more.
                if (*VTChatManager::mIsEnteringBattle_) return;
                VTChatManager::ClearSelfPvpInfo();
                const auto match = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_PvpMatch>(UI_PvpMatch::kName);
                if (!match) return;
                const auto level = costType != 0 ? PvpLevelDataType::eDiamondLevel : PvpLevelDataType::eCoinLevel;
                match->OnInit(std::to_string(room), PvpModeType::eFriendshipPvp, level, fee, false, false, false, true);
            });
    });
}

// Offers the button for lines with words to translate: gifts and invitations arrive with an empty
// shown, and equipment links and blank lines are left out as well.
void ChatDialog_OthersSAComponent::ShowTranslation(const std::string& shown) {
    const std::string& content = mMessage_.mqttMsg.content();
    // isspace needs a value that fits unsigned char; a plain char from UTF-8 text may be negative.
    const bool blank = std::ranges::all_of(content, [](unsigned char c) { return std::isspace(c) != 0; });
    Btn_Translation.SetActive(!shown.empty() && !Text_Dialog->mIsEquipmentMsg_ && !blank &&
                              !Text_Dialog->GetText().empty());
    Btn_Translation->OnClick.Clear();
    Btn_Translation->OnClick.Add(this, [this] {
        if (mIsLock) return;
        mIsLock = true;
        // Uuid and content together name the line that was tapped, so the reply can tell whether
        // the row still shows it.
        const std::string asked = mMessage_.mqttMsg.messageuuid() + mMessage_.mqttMsg.content();
        BackEndRequests::GetChatTranslate(
            mMessage_.mqttMsg.content(), BackEndEnvelope::LanguageCode(), "",
            [cell = Handle(this), asked](bool success, const std::string&, std::string translation) {
                if (!cell) return;
                // Released before the checks below, as a reply dropped there would otherwise leave
                // the button dead.
                cell->mIsLock = false;
                const VantorMqttMsg& now = cell->mMessage_;
                if (!success || !cell->GetNode().IsActive() ||
                    now.mqttMsg.messageuuid() + now.mqttMsg.content() != asked)
                    return;
                // One space out after each slash: a second one that follows it stays.
                for (size_t at = translation.find("/ "); at != std::string::npos; at = translation.find("/ ", at + 1))
                    translation.erase(at + 1, 1);
                cell->Text_Dialog->SetText(translation);
            });
    });
}

// The avatar button and the icon are written for both cases, because a row may turn from officer
// to player. The rest needs no undoing here: CommonLook and the start of Init have set it already.
void ChatDialog_OthersSAComponent::AdminLook(bool admin) {
    if (const auto button = Bg_Avatar->GetComponent<Button>()) button->SetInteractable(!admin);
    Icon_GM.SetActive(admin);
    if (!admin) return;
    LoadIconAsync();
    Icon_Flag.SetActive(false);
    Icon_Chat_Gender_Male.SetActive(false);
    Icon_Chat_Gender_Female.SetActive(false);
    Icon_Chat_Gender_Private.SetActive(false);
    for (const View<Text>* name : {&Text_Name, &Text_Name_Silver, &Text_Name_Gold, &Text_Name_Super})
        name->SetActive(false);
    Text_Name_GM.SetActive(true);
}

void ChatDialog_OthersSAComponent::LoadIconAsync() {
    if (const auto loader = AddressableAssetLoader::GetInstance())
        loader->GetAssetAsync<Sprite>(std::string(kOfficerAvatar),
                                      [picture = Handle<Image>(Avatar)](std::shared_ptr<Sprite> sprite) {
                                          if (picture && sprite) picture->SetSprite(std::move(sprite));
                                      });
}

void ChatDialog_OthersSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ChatDialog_OthersSAComponent:]{}", text);
}

void ChatDialog_AnnouncementSAComponent::Init(const VantorMqttMsg& message) {
    msg = message;
    // Names are handled here, since this row knows the uuid behind them; other links take the
    // common way.
    Text_Dialog->SetLinkTap(this, [this](const EmojiText::HrefInfo& link) {
        if (link.mIsName_) return OpenPlayerInfo();
        OpenChatLink(link);
    });
    Text_Dialog->isAnnouncement = true;
    Text_Dialog->SetText(message.mqttMsg.content());
}

void ChatDialog_AnnouncementSAComponent::OpenPlayerInfo() {
    OpenProfile(msg.simpleUserInfo.uuid);
}

void ChatDialog_AnnouncementSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ChatDialog_AnnouncementSAComponent:]{}", text);
}

void ChatDialog_NoticeSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ChatDialog_NoticeSAComponent:]{}", text);
}

REGISTER_CLASS(ChatDialog_OneselfSAComponent, RecycleScrollerCell);
REGISTER_CLASS(ChatDialog_OthersSAComponent, RecycleScrollerCell);
REGISTER_CLASS(ChatDialog_AnnouncementSAComponent, RecycleScrollerCell);
REGISTER_CLASS(ChatDialog_NoticeSAComponent, Component);

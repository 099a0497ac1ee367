/*
 * Keeps the strip fed with the world room's latest message and scrolls it round and round. OnStart
 * binds the nodes and, when the chat is open, listens for messages and calls RefreshChatHistory,
 * which starts the chat, joins the room, reads its history or shows the last kept line, as the
 * shared flags tell. Messages end in OnReceiveMessage, which sets chat_name and chat_str;
 * Scrolling copies them to the texts at the start of each cycle, so a new line waits for the
 * current pass to end. The room flags live in VTChatManager, not in the strip, and so carry over
 * from one page to the next.
 */
#include "ui/menu/home/Page_PlayChatStrip.h"

#include <cmath>

#include "chat/sdk/VelkMqttClient.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpStanding.h"
#include "game/session/RemoteSwitches.h"
#include "game/session/WarZones.h"
#include "game/sync/Tips.h"
#include "ui/chat/ChatLinks.h"
#include "ui/menu/home/HomePops.h"

namespace {

/// A duel challenge, with the challenger's name in its place.
constexpr std::string_view kDuelSentence = "Home_ChatDuel";
constexpr int kAnnouncementText = 209;
constexpr float kFirstWait = 0.2f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kHoldSeconds = 1.f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kTravelMargin = 100.f;

// The manager is tested first because this is also asked from chat callbacks and events, not just
// while the page is being built.
bool ChatOn() {
    return HasManager() && Manager<RemoteSwitches>().ChatEnable;
}

}  // namespace

void Page_PlayChatStrip::OnStart() {
    const auto find = [this](std::string_view name) { return FindOnPage(*this, name); };
    Bg_Chat_Minimized = find("Bg_Chat_Minimized");
    Text_Chat_Channel_World = find("Text_Chat_Channel_World");
    Text_Chat_Channel_Private = find("Text_Chat_Channel_Private");
    Icon_Chat_Gender_Male = find("Icon_Chat_Gender_Male");
    Icon_Chat_Gender_Female = find("Icon_Chat_Gender_Female");
    Icon_Chat_Gender_Private = find("Icon_Chat_Gender_Private");
    Icon_GM = find("Icon_GM");
    Text_Chat_Name = FindOnPage<Text>(*this, "Text_Chat_Name");
    Text_Name_GM = FindOnPage<Text>(*this, "Text_Name_GM");
    Text_Chat_Dialog = FindOnPage<Text>(*this, "Text_Chat_Dialog");
    if (const auto line = Text_Chat_Dialog ? Text_Chat_Dialog->GetComponent<EmojiText>() : Handle<EmojiText>())
        line->SetLinkTap(this, OpenChatLink);  // a piece linked in the strip opens as in the chat
    Icon_ChatGift_Chest_Mini = find("Icon_ChatGift_Chest_Mini");
    Text_ChatGift_OuHuang = find("Text_ChatGift_OuHuang");
    Text_ChatGift_HaoQi = find("Text_ChatGift_HaoQi");
    Text_Chat_Pvp = find("Text_Chat_Pvp");
    // Set once the nodes are bound and just before the first Scrolling, so that an OnEnable that
    // comes before OnStart does not start a routine with no texts to fill.
    mBound_ = true;
    InitChatEnter();
    scrolling = StartRoutine(Scrolling(), "Scrolling");
    // With the chat closed the strip stays hidden, as InitChatEnter left it, and none of the
    // listeners below are added.
    if (!ChatOn() || !PvpStanding::IsChatVaild()) return;
    SetShown(Bg_Chat_Minimized, true);
    if (const auto button = Bg_Chat_Minimized ? Bg_Chat_Minimized->GetComponent<Button>() : nullptr)
        button->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Chat_Channel"); });
    VantorChatService::OnReceiveMessageEvent->Replace(
        mMessageListener_, [strip = Handle(this)](const VantorMqttMsg& message, const ChatError& error) {
            if (strip) strip->OnReceiveMessage(&message, error);
        });
    // The chat has started: join the room.
    UI_Manager::Listen(this, "ChatJoinRoom", [this] { RefreshChatHistory(true); });
    // A line could not be sent: join again if the room was lost.
    UI_Manager::Listen(this, "JoinRoom", [this] { RefreshChatHistory(true); });
    *VTChatManager::mIsPagePlayDestory_ = false;
    // Comes after mIsPagePlayDestory_ is cleared, because ReadHistory's reply is dropped while
    // that flag is set.
    RefreshChatHistory(true);
}

// The room is not left here, so the next page can find it joined and go straight to its last line.
// A history reply that comes after this point returns before it clears mIsInitChatHistory_, which
// leaves the history to be read by the next page.
void Page_PlayChatStrip::OnDestroy() {
    VantorChatService::OnReceiveMessageEvent->Remove(mMessageListener_);
    *VTChatManager::mIsPagePlayDestory_ = true;
}

void Page_PlayChatStrip::OnEnable() {
    // Shown again: a routine ends while its node is hidden.
    if (mBound_ && !scrolling.IsRunning()) scrolling = StartRoutine(Scrolling(), "Scrolling");
}

void Page_PlayChatStrip::InitChatEnter() {
    SetShown(Bg_Chat_Minimized, false);
}

std::string Page_PlayChatStrip::RoomTopic() {
    return VTChatManager::WorldRoomTopic();
}

void Page_PlayChatStrip::JoinRoom() {
    VantorChatService::JoinRoom(RoomTopic(), kRoomMembers,
                                [strip = Handle(this)](const std::string& room, const ChatError& error) {
                                    if (strip) strip->JoinRoomCallBack(room, error);
                                });
}

// Stores the id that the service returns, against which OnReceiveMessage compares each message's
// topic. After an error nothing is stored, and a later refresh can try the join again.
void Page_PlayChatStrip::JoinRoomCallBack(const std::string& newRoomId, const ChatError& error) {
    if (error) return Log::Info(VTChatManager::mLogTag_ + "JoinRoom error:" + error->Reason);
    *VTChatManager::mHasJoinRoom_ = true;
    *VTChatManager::mTestTopic_ = newRoomId;
    ReadHistory();
}

// Picks the next step from the state of the chat. If the chat is not started, it starts it, and
// the ChatJoinRoom event leads back here. If the room is not joined or its topic is no longer
// subscribed, it joins. If the history is still unread, it reads it; otherwise the last kept line
// is enough.
void Page_PlayChatStrip::RefreshChatHistory(bool isRefresh) {
    if (!isRefresh) return;
    const auto client = VelkChat::VelkMqttClient::GetInstance();
    const bool subscribed = client && client->IsTopicSubscribe(RoomTopic());
    if (*VTChatManager::mHasInit && ChatOn()) {
        // The subscription is checked beside the flag, since mHasJoinRoom_ is cleared only by
        // leaving the room and can stay true after the topic is lost.
        if (!*VTChatManager::mHasJoinRoom_ || !subscribed) return JoinRoom();
        if (*VTChatManager::mIsInitChatHistory_) return ReadHistory();
        // A page made again, as after a battle, shows the room's last line that the chat keeps.
        ShowLastKeptLine();
    } else if (ChatOn()) {
        VTChatManager::InitChatSdk();
    }
}

void Page_PlayChatStrip::ReadHistory() {
    VantorChatService::GetTalkHistory(
        *VTChatManager::mTestTopic_, 0, 50, *VTChatManager::mIsInitChatHistory_,
        [strip = Handle(this)](const std::vector<VantorMqttMsg>& lines, const ChatError& error) {
            if (*VTChatManager::mIsPagePlayDestory_ || error || !*VTChatManager::mIsInitChatHistory_) return;
            *VTChatManager::mIsInitChatHistory_ = false;
            // The flag is already cleared here, so an empty room or a strip that has gone still
            // counts as read and is not asked for again.
            if (lines.empty() || lines.back().mqttMsg.content().empty() || !strip) return;
            strip->OnReceiveMessage(&lines.back(), std::nullopt);
        });
}

// Asks for a single line and leaves mIsInitChatHistory_ alone, unlike ReadHistory.
void Page_PlayChatStrip::ShowLastKeptLine() {
    VantorChatService::GetTalkHistory(
        *VTChatManager::mTestTopic_, 0, 1, false,
        [strip = Handle(this)](const std::vector<VantorMqttMsg>& lines, const ChatError& error) {
            if (error || !strip || lines.empty() || lines.back().mqttMsg.content().empty()) return;
            // A line heard meanwhile is newer than the one kept when the store was read.
            if (!strip->chat_str.empty() || !strip->chat_name.empty()) return;
            strip->OnReceiveMessage(&lines.back(), std::nullopt);
        });
}

// Takes the listener off before leaving, so that no more of the room's messages reach the strip.
// The flags are reset only when the service confirms: the next refresh then joins afresh and reads
// the history again. After an error the room still counts as joined.
void Page_PlayChatStrip::LevelChatRoom() {
    if (VantorChatService::IsDestory()) return;
    VantorChatService::OnReceiveMessageEvent->Remove(mMessageListener_);
    if (VTChatManager::mTestTopic_->empty()) return;
    VantorChatService::LeaveRoom(*VTChatManager::mTestTopic_, [](const ChatError& error) {
        if (error) return Log::Info(VTChatManager::mLogTag_ + "leaveRoom error:" + error->Reason);
        *VTChatManager::mHasJoinRoom_ = false;
        *VTChatManager::mIsInitChatHistory_ = true;
    });
}

// An error without a message ends here; an error that carries one skips the text and updates only
// the official marks. Without an error, messages from other rooms are dropped.
void Page_PlayChatStrip::OnReceiveMessage(const VantorMqttMsg* message, const ChatError& error) {
    if (!ChatOn()) return;
    SetShown(Icon_Chat_Gender_Male, false);
    SetShown(Icon_Chat_Gender_Female, false);
    if (error) {
        Log::Info(VTChatManager::mLogTag_ + "Page_PlaySAComponent onReceiveMessage error:" + error->Reason);
        if (!message) return;
    } else {
        if (!message || message->topicId != *VTChatManager::mTestTopic_) return;
        SetShown(Text_Chat_Channel_World, false);
        const auto sex = message->simpleUserInfo.sexIndex;
        SetShown(Icon_Chat_Gender_Male, sex == 0);
        SetShown(Icon_Chat_Gender_Female, sex == 1);
        SetShown(Icon_Chat_Gender_Private, sex == 2);
        chat_name = message->mqttMsg.type() == MqttMsg::Types::Announcement ? Tips::GetShowText(kAnnouncementText)
                                                                            : message->simpleUserInfo.nameStr + ":";
        // Must run before the test below, which reads the visibility of Text_Chat_Pvp that this
        // call has just set.
        chat_str = CheckHasSpecialContent(message->mqttMsg.content());
        if (Text_Chat_Pvp && Text_Chat_Pvp->IsActiveSelf()) {
            // A challenge is one sentence with the challenger as its subject, where each language puts it.
            if (const auto sentence = Text_Chat_Pvp->GetComponent<Text>())
                sentence->SetText(Format(Localizer::Get(kDuelSentence), message->simpleUserInfo.nameStr));
            chat_name.clear();
        }
        if (Text_Name_GM) Text_Name_GM->SetText("Vantor Official");
    }
    const bool official = message->simpleUserInfo.isAdmin;
    SetShown(Icon_GM, official);
    // An official sender shows no gender mark, so this has to follow the lines that set the marks
    // from sexIndex.
    if (official) {
        SetShown(Icon_Chat_Gender_Male, false);
        SetShown(Icon_Chat_Gender_Female, false);
        SetShown(Icon_Chat_Gender_Private, false);
    }
    SetShown(Text_Chat_Name, !official);
    SetShown(Text_Name_GM, official);
}

// Hides all the labels first, so that those of the previous message do not stay beside a plain
// line.
std::string Page_PlayChatStrip::CheckHasSpecialContent(const std::string& content) {
    SetShown(Icon_ChatGift_Chest_Mini, false);
    SetShown(Text_ChatGift_OuHuang, false);
    SetShown(Text_ChatGift_HaoQi, false);
    SetShown(Text_Chat_Pvp, false);
    // The code is what stands before the first bar. Text without a bar is compared whole, since
    // find then gives npos, and text that matches no code is returned uncut, bars included.
    const std::string code = content.substr(0, content.find('|'));
    if (code == VTChatManager::mLuckyGiftCode_) {
        SetShown(Icon_ChatGift_Chest_Mini, true);
        SetShown(Text_ChatGift_OuHuang, true);
        return {};
    }
    if (code == VTChatManager::mPayMoneyGiftCode_) {
        SetShown(Icon_ChatGift_Chest_Mini, true);
        SetShown(Text_ChatGift_HaoQi, true);
        return {};
    }
    if (code == VTChatManager::mChatPvpTag_) {
        SetShown(Text_Chat_Pvp, true);
        return {};
    }
    return content;
}

Routine Page_PlayChatStrip::Scrolling() {
    if (Text_Chat_Name) Text_Chat_Name->SetText(chat_name);
    if (Text_Chat_Dialog) Text_Chat_Dialog->SetText(chat_str);
    co_await Seconds(kFirstWait);
    if (!Text_Chat_Dialog) co_return;
    Node& dialog = Text_Chat_Dialog->GetNode();
    if (const Handle<Node> parent = dialog.Parent()) {
        // The new text has to be laid out before it is measured, the inner parent first and then
        // the one around it.
        Layouts::RebuildNow(*parent);
        if (const Handle<Node> outer = parent->Parent()) Layouts::RebuildNow(*outer);
    }
    const float width = std::max(0.f, Layouts::Measure(dialog, eAxisX).preferred);
    const float x = dialog.LocalPosition().x;
    // With the line at x = 0 and a width of 300, the travel is 300 + 100 = 400 units, which takes
    // 4 seconds at kScrollSpeed.
    const float travel = std::abs(x - width) + kTravelMargin;
    // A strip laid out from the right, for a language read so, starts its line there and scrolls it rightwards.
    const UiRect* line = dialog.Parent() ? dialog.Parent()->FindComponent<UiRect>() : nullptr;
    const float direction = line && line->Pivot().x > 0.5f ? 1.f : -1.f;
    const float seconds = travel / kScrollSpeed;
    tweener1 = Tween(this).Scale(Handle(&dialog), Axis::eY, 1.f, kGrowSeconds);
    // Counted from the start of the growth, so the line stands still at full height for about 0.6
    // seconds.
    co_await Seconds(kHoldSeconds);
    tweener2 = Tween(this).MoveLocal(Handle(&dialog), Axis::eX, direction * travel, seconds).SetEase(Ease::eLinear);
    co_await Seconds(seconds);
    tweener3 = Tween(this).Scale(Handle(&dialog), Axis::eY, 0.f, kShrinkSeconds);
    co_await Seconds(kShrinkSeconds);
    // The new handle replaces this run's own, so the IsRunning test in OnEnable sees the latest
    // cycle.
    scrolling = StartRoutine(Scrolling(), "Scrolling");
}

void Page_PlayChatStrip::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayChatStrip, Component);

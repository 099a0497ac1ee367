/*
 * Runs the chat window: history and live lines, sending with a cool-down, and the panel for emoji,
 * equipment and duel bets. Live lines and the fetched history meet in AddMessage, which sizes a
 * row and appends it to mMessageList_; ChatList receives that list from TakeHistory, or from
 * LateUpdate when lines came in. A bet makes a room, sends an invitation and waits with
 * mIsStartPvpMatch_ set, until a notice of the room starts the match or the player cancels. Update
 * drives the cool-down, the way back to a lost broker and the waiting clock.
 */
#include "ui/chat/UI_Chat_Channel.h"

#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "data/Tables.h"
#include "data/chat/VTChatEmojiData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/TestEntries.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/Tips.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"
#include "tables/ChatEmoji.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/text/EmojiText.h"

namespace {

constexpr int kTooLongTip = 115;
constexpr int kRepeatTip = 123;
constexpr int kCoolDownTip = 124;
constexpr int kRoomLeftTip = 167;
constexpr int kSilentTip = 168;
/// An emoji more is refused once the input shows this many.
constexpr int kMostEmoji = 5;

void ShowText(const std::string& text) {
    Running<Tips>().ShowTips(text, true);
}

bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// The limit counts code points and not bytes: two Chinese characters take six bytes in UTF-8 and
// count as 2.
int CharacterCount(const std::string& text) {
    return static_cast<int>(ToUtf32(text).size());
}

/// What stands between an opening square bracket and the next closing one, with no bracket inside.
std::vector<std::string> Bracketed(const std::string& text) {
    std::vector<std::string> found;
    // From "[a[b]]" comes just "b": the first bracket meets another opening one before a closing
    // one and is passed over, and the second finds its close. An empty pair gives nothing.
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find_first_of("[]", open + 1);
        if (close == std::string::npos) break;
        if (text[close] == ']' && close > open + 1) found.push_back(text.substr(open + 1, close - open - 1));
    }
    return found;
}

}  // namespace

// The input is stored before the emoji is looked up; an index without emoji data leaves the button
// with nothing to insert, which the tap handler checks.
void Btn_Emoji_ItemSAComponent::InitData(int index, Handle<InputField> input) {
    mInputField_ = input;
    mEmojiData_ = VTChatManager::GetVTChatRunningData().GetEmojiDataByIndex(index);
    if (!mEmojiData_) return;
    mEmojiData_->GetIcon([icon = Handle<Image>(Icon)](std::shared_ptr<Sprite> sprite) {
        if (icon && sprite) icon->SetSprite(std::move(sprite));
    });
}

void Btn_Emoji_ItemSAComponent::OnStart() {
    SrcType->OnClick.Add(this, [this] {
        if (!mInputField_ || !mEmojiData_) return;
        const Handle<Text> label = mInputField_->GetLabel();
        const auto* text = label ? dynamic_cast<const EmojiText*>(&*label) : nullptr;
        if (!text || text->mEmojiNum_ > kMostEmoji) return;
        mInputField_->SetText(mInputField_->GetText() + mEmojiData_->mTagStr_);
    });
}

void Btn_Emoji_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Btn_Emoji_ItemSAComponent:]{}", text);
}

void Btn_Bet_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Btn_Bet_ItemSAComponent:]{}", text);
}

void UI_Chat_Channel::Init() {
    // The callbacks hold a Handle, because these events are shared and may fire after this window
    // is gone.
    VantorChatService::OnReceiveMessageEvent->Replace(
        mMessageListener_, [window = Handle(this)](const VantorMqttMsg& message, const ChatError& error) {
            if (window) window->OnReceiveMessage(message, error);
        });
    VelkChat::MqttAdminServer::OnLineRefusedEvent.Replace(
        mRefusalListener_, [window = Handle(this)](const VelkChat::LineRefusal& refusal) {
            if (window) window->OnLineRefused(refusal);
        });
    // Asked for after both listeners are in place, so that lines arriving while the history is on
    // its way are caught and merged by TakeHistory.
    GetChatHistoryMessage();

    Bg_Chat_More.SetActive(false);
    Bg_ChatDialog->OnValueChanged.Add(this, [this](Vec2) {
        if (Bg_Chat_More->IsActiveSelf()) ShowMore(false);
    });
    Listen("Chat_Channel_More_ShowAndHide", [this](const std::string& text) {
        if (text == "Show") ShowMore(true);
        if (text == "Hide") ShowMore(false);
    });
    Btn_Reconnect->OnClick.Add(this, [this] {
        // A retry by hand fetches the history anew. The flag is cleared first, so Update no longer
        // closes the notice or rejoins on account of the earlier failure.
        mIsOfflineForLink_ = false;
        Offline.SetActive(false);
        Network_Connect.SetActive(true);
        GetChatHistoryMessage();
    });
    Listen("ChatEnable", [this](const std::string& text) {
        if (text != "true") Close();
    });
    if (KeloSdk::Instance().HasNotch()) {
        const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
        for (Node* panel : {&*Bg_Top, &*Bg_Pvp_Match}) {
            Vec3 at = panel->LocalPosition();
            at.y -= notch;
            panel->SetLocalPosition(at);
        }
    }
    // Only one room's notices are heard: the match window's listener goes too.
    UI_Manager::GetInstance()->UnRegisterRefreshEvent("NotifyPvpRoom");
    Listen("NotifyPvpRoom", &UI_Chat_Channel::OnNotifyPvpRoom);

    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Leave(); });
    Btn_More->OnClick.Add(this, [this] {
        ShowTab(0);
        ShowMore(!Bg_Chat_More->IsActiveSelf());
    });
    Btn_Send->OnClick.Add(this, [this] { Send(); });
    for (int tab = 0; tab < 3; ++tab) {
        const View<Toggle>& toggle = tab == 0 ? Btn_Tab_Emoji : tab == 1 ? Btn_Tab_Equip : Btn_Tab_Pvp;
        // Each toggle sets the three pages from the state of all three toggles, so the result does
        // not hang on the order in which their events arrive.
        toggle->OnValueChanged.Add(this, [this](bool) {
            Scroll_View_Emoji.SetActive(Btn_Tab_Emoji->IsOn());
            Scroll_View_Equip.SetActive(Btn_Tab_Equip->IsOn());
            Scroll_View_Pvp.SetActive(Btn_Tab_Pvp->IsOn());
        });
    }
    InitEmojiTab();
    InitEquipTab();
    InitPvpTab();
    TestEntries::ShowOrHideMainMenu(false);
}

// While the player waits in a room of their own, the back button and the back key do nothing; the
// wait has to end first, by the cancel button or the start of the match.
void UI_Chat_Channel::Leave() {
    if (mIsStartPvpMatch_) return;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Chat_Channel::ShowMore(bool show) {
    Bg_Chat_More.SetActive(show);
}

void UI_Chat_Channel::ShowTab(int tab) {
    Btn_Tab_Emoji->SetOn(tab == 0);
    Btn_Tab_Equip->SetOn(tab == 1);
    Btn_Tab_Pvp->SetOn(tab == 2);
    // The pages are set here as well, so they are right even if a toggle had its state already and
    // reports no change.
    Scroll_View_Emoji.SetActive(tab == 0);
    Scroll_View_Equip.SetActive(tab == 1);
    Scroll_View_Pvp.SetActive(tab == 2);
}

// The list.

void UI_Chat_Channel::GetChatHistoryMessage() {
    // A fresh list takes the lines that arrive until the reply; TakeHistory puts them behind the
    // history.
    mMessageList_ = std::make_shared<ChatEnhancedScrollController::Messages>();
    VantorChatService::GetTalkHistory(
        *VTChatManager::mTestTopic_, 0, kHistoryLines, false,
        [window = Handle(this)](const std::vector<VantorMqttMsg>& lines, const ChatError& error) {
            if (!window || !window->Offline || !window->Network_Connect) return;
            // mIsOfflineForLink_ is not set on this path, so the notice waits for Btn_Reconnect
            // and not for Update.
            if (error) return window->Offline.SetActive(true);
            window->Network_Connect.SetActive(false);
            window->TakeHistory(lines);
        });
}

// With A and B in the history and B and C arrived meanwhile, the list becomes A, B, C. Both groups
// go through AddMessage, so the type filter and the cap of kMaxMessages hold here too, and the
// oldest lines drop out first.
void UI_Chat_Channel::TakeHistory(const std::vector<VantorMqttMsg>& lines) {
    // The lines that came in while the history was on its way follow it, and one that the history holds too, as the
    // store had it by then, shows once.
    const auto arrived = std::exchange(mMessageList_, std::make_shared<ChatEnhancedScrollController::Messages>());
    std::unordered_set<std::string> listed;
    for (VantorMqttMsg line : lines) {
        listed.insert(line.mqttMsg.messageuuid());
        AddMessage(std::move(line));
    }
    for (const auto& line : *arrived) {
        const std::string& uuid = line->mqttMsg.messageuuid();
        if (uuid.empty() || !listed.contains(uuid)) AddMessage(*line);
    }
    ChatList->SetData(mMessageList_);
}

void UI_Chat_Channel::OnReceiveMessage(const VantorMqttMsg& message, const ChatError& error) {
    if (error || message.topicId != *VTChatManager::mTestTopic_) return;
    AddMessage(message);
    // A busy room brings many lines in a frame: the list lays its rows out once for them all.
    mHasNewLines_ = true;
}

void UI_Chat_Channel::AddMessage(VantorMqttMsg message) {
    // The list has cells for lines and bulletins only, not for the typing notices.
    const auto type = message.mqttMsg.type();
    if (type != MqttMsg::Types::Chat && type != MqttMsg::Types::Announcement) return;
    SetLines(message);
    // The oldest line leaves before the new one enters, so the list does not grow past
    // kMaxMessages.
    if (mMessageList_->size() >= kMaxMessages) mMessageList_->pop_front();
    mMessageList_->push_back(std::make_shared<VantorMqttMsg>(std::move(message)));
}

// Later rules win: the measured height is replaced by the fixed one of a gift or invitation, and
// that again by the short one for an own invitation. The last test must stay last, as an own
// invitation meets the second rule too.
void UI_Chat_Channel::SetLines(VantorMqttMsg& message) {
    const std::string parsed = ParseText(message.mqttMsg.content());
    message.lineNum = VTChatManager::GetLinesByText(*Chat_Text_UseCode, parsed);
    if (const int special = CheckHasSpecialContent(parsed); special > 0) message.lineNum = special;
    // The player's own invitation shows only its caption, with no join button under it: it takes a short row.
    if (VTChatManager::IsPvpLine(parsed) && message.mqttMsg.sender() == BackEndEnvelope::UUID())
        message.lineNum = kOwnInvitationLines;
}

// Replaces the data inside a link's brackets by the name of the piece and keeps the brackets, so
// "take [data]" becomes "take [Name]". Brackets that hold no piece stay as typed. When the same
// link stands twice, the first pass renames the first one and the next search finds the second.
std::string UI_Chat_Channel::ParseText(const std::string& content) {
    std::string parsed = content;
    for (const std::string& link : Bracketed(content)) {
        const auto piece = VTChatManager::GetEquipByJson(link);
        const size_t at = piece ? parsed.find(link) : std::string::npos;
        if (at != std::string::npos) parsed.replace(at, link.size(), piece->mName_());
    }
    return parsed;
}

int UI_Chat_Channel::CheckHasSpecialContent(const std::string& content) {
    return VTChatManager::IsGiftLine(content) || VTChatManager::IsPvpLine(content) ? kGiftLines : 0;
}

// Takes the angle brackets out, so no rich-text tag goes along with a line: "3>2" is sent as "32".
// Working byte by byte is enough, as these two values do not occur inside a longer UTF-8
// character.
std::string UI_Chat_Channel::StringFilter(const std::string& text) {
    std::string filtered;
    std::ranges::copy_if(text, std::back_inserter(filtered), [](char c) { return c != '<' && c != '>'; });
    return filtered;
}

// Sending.

void UI_Chat_Channel::Send() {
    if (!InputField_Chat) return;
    const std::string text = InputField_Chat->GetText();
    // The checks run in a fixed order: length, cool-down, repeat. A blank text skips them and just
    // closes the more panel below.
    if (!IsBlank(text)) {
        if (CharacterCount(text) > kMaxLength) {
            ShowText(Format(Tips::GetShowText(kTooLongTip), kMaxLength));
        } else if (mIsStopSpeak_) {
            ShowText(Format(Tips::GetShowText(kCoolDownTip), mSpeakDistanceTime_));
        } else {
            // A refused repeat starts the cool-down too.
            mIsStopSpeak_ = true;
            if (text == mLastSpeakContent_) {
                Running<Tips>().ShowTips(kRepeatTip);
            } else {
                VantorChatService::TalkTo(
                    *VTChatManager::mTestTopic_, StringFilter(text), Calendar::GetTimeStamp(false),
                    [window = Handle(this), text] {
                        if (!window) return;
                        window->mLastSpeakContent_ = text;
                        // The input is emptied once the line has gone, and a failed line stays
                        // there to be sent again.
                        window->InputField_Chat->SetText({});
                        if (const Handle<Text> label = window->InputField_Chat->GetLabel())
                            for (const Handle<Node>& picture : label->GetNode().Children()) picture->Destroy();
                    },
                    [window = Handle(this)] {
                        UI_Manager::Refresh("JoinRoom");
                        // The broker is away: say so until the player tries again, or the link comes back.
                        if (window && !VantorChatService::IsConnect()) {
                            window->Offline.SetActive(true);
                            window->mIsOfflineForLink_ = true;
                            window->mRejoinIn_ = kRejoinEvery;
                        }
                    });
            }
        }
    }
    if (Bg_Chat_More->IsActiveSelf()) ShowMore(false);
}

void UI_Chat_Channel::OnLineRefused(const VelkChat::LineRefusal& refusal) {
    if (refusal.topicId != *VTChatManager::mTestTopic_) return;
    // The line did not go: the same text is no repeat.
    mLastSpeakContent_.clear();
    if (refusal.tooLong) return ShowText(Format(Tips::GetShowText(kTooLongTip), kMaxLength));
    constexpr int64_t kMillis = 1000;
    // The wait is rounded up to whole seconds and is at least 1: 2500 ms gives (2500 + 999) / 1000
    // = 3, and 0 ms gives 0, which max lifts to 1.
    ShowText(
        Format(Tips::GetShowText(kCoolDownTip), std::max<int64_t>(1, (refusal.waitMillis + kMillis - 1) / kMillis)));
}

void UI_Chat_Channel::Update() {
    // The countdown moves on frames whose number divides by 60, about once a second at 60 frames
    // per second; the short circuit keeps the decrement from running on the others.
    if (mIsStopSpeak_ && Time::FrameCount() % 60 == 0 && --mSpeakDistanceTime_ <= 0) {
        mIsStopSpeak_ = false;
        mSpeakDistanceTime_ = kSpeakCoolDown;
    }
    // The chat takes its link up again by itself, and the lines come in live behind the notice.
    if (mIsOfflineForLink_ && VantorChatService::IsConnect()) {
        mIsOfflineForLink_ = false;
        Offline.SetActive(false);
    } else if (mIsOfflineForLink_ && (mRejoinIn_ -= Time::RealDelta()) <= 0) {
        // A chat whose first start found no broker has no link to take up again: it starts anew, and joins the room.
        mRejoinIn_ = kRejoinEvery;
        UI_Manager::Refresh("JoinRoom");
    }
    if (!mIsStartPvpMatch_) return;
    mPvpMatchTime_ += Time::Delta();
    if (mPvpMatchTime_ > kCancelAfter && !Btn_Cancel->GetNode().IsActiveSelf()) Btn_Cancel.SetActive(true);
    const int seconds = static_cast<int>(mPvpMatchTime_);
    Text_Wait_Time->SetText(Calendar::FormatTimeHMS(seconds));
}

void UI_Chat_Channel::LateUpdate() {
    // Reading and clearing the flag in one step leaves the list alone in frames without new lines.
    if (std::exchange(mHasNewLines_, false)) ChatList->SetData(mMessageList_);
}

// The more panel.

void UI_Chat_Channel::InitEmojiTab() {
    Node& button = Btn_Emoji_Item->GetNode();
    // The button in the scene is a template: it is hidden first, and its copies are switched on
    // one by one.
    button.SetActive(false);
    for (int row = 0; row < RowCount(tables::ChatEmoji::kTable); ++row) {
        const Handle<Node> copy = Instantiate(button, button.Parent());
        copy->SetActive(true);
        copy->GetComponent<Btn_Emoji_ItemSAComponent>()->InitData(row, InputField_Chat);
    }
}

void UI_Chat_Channel::InitEquipTab() {
    for (const auto& [slot, piece] : Running<WornEquipment>().GetEquipedEquipents()) {
        if (!piece) continue;
        const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(piece);
        if (!cell) continue;
        cell->SetChatShowAboutData(InputField_Chat);
        cell->GetNode().SetParent(*Equip_List, Keep::eLocal);
    }
}

// Bets are made in coins here: the coin icon is on, and Bet goes on to open a room with cost type
// 0. Where PvP is still locked, the toggle is hidden and no bets are built.
void UI_Chat_Channel::InitPvpTab() {
    if (!PvpStanding::IsPvpVaild()) return Btn_Tab_Pvp.SetActive(false);
    Node& button = Btn_Bet_Item->GetNode();
    button.SetActive(false);
    for (const int amount : kBets) {
        const Handle<Node> copy = Instantiate(button, button.Parent());
        copy->SetActive(true);
        const auto bet = copy->GetComponent<Btn_Bet_ItemSAComponent>();
        bet->Text_Bet_Num->SetText(Counts::CountText(amount));
        bet->Icon_Coin.SetActive(true);
        bet->Icon_Gem.SetActive(false);
        bet->SrcType->OnClick.Add(this, [this, amount] {
            CheckPvpStageBundle([window = Handle(this), amount] {
                if (window) window->Bet(amount);
            });
        });
    }
}

// Runs the action at once and returns true when no bundle of the stage is missing, or when there
// is no bundle manager to ask. Otherwise it opens the download window and returns false, and the
// action runs later if the download arrived. An action must therefore not count on its window
// still being there.
bool UI_Chat_Channel::CheckPvpStageBundle(std::function<void()> action) {
    const auto bundles = AssetBundleManager::GetInstance();
    std::vector<std::string> missing = bundles ? bundles->BundleOfActivityStage(kPvpStage) : std::vector<std::string>{};
    if (missing.empty()) {
        action();
        return true;
    }
    UI_Tips_StartGame_Download::Open(std::move(missing), UI_Tips_StartGame_Download::kActivityStage,
                                     [action = std::move(action)](bool arrived) {
                                         if (arrived) action();
                                     });
    return false;
}

void UI_Chat_Channel::Bet(int amount) {
    if (Running<Wallet>().GoldCount() < amount) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_RescueGoldCoins");
        return;
    }
    CheckPvpStageBundle([window = Handle(this), amount] {
        if (!window) return;
        window->ShowMore(false);
        // Locked from the bet until the room fails or the wait ends, which keeps the bets out of
        // reach meanwhile.
        window->Btn_Tab_Pvp->SetInteractable(false);
        window->InitPvpBattleMsg(0, amount);
    });
}

void UI_Chat_Channel::InitPvpBattleMsg(int costType, int costNum) {
    mPvpLevelDataType_ = costType != 0 ? PvpLevelDataType::eDiamondLevel : PvpLevelDataType::eCoinLevel;
    mFriendlyType_ = VTChatManager::GetPvpFriendlyTypeByCostTypeAndCostNum(costType, costNum);
    PlaneTcpOp::CreatePvpRoom(static_cast<int>(mFriendlyType_),
                              [window = Handle(this), costType, costNum](bool success, int roomId, int) {
                                  if (!window) return;
                                  // A failed call and a negative room number both free the tab
                                  // again, each with its own tip.
                                  if (!success || roomId < 0) {
                                      window->Btn_Tab_Pvp->SetInteractable(true);
                                      if (!success) return (void)Running<Tips>().ShowTips(kSilentTip);
                                      return ShowText(Localizer::Get("创建房间失败!"));
                                  }
                                  // Stored before the wait begins, as cancelling and OnDisposed
                                  // leave the room by this number.
                                  window->mPvpRoomId_ = roomId;
                                  Json invitation;
                                  json::Put(invitation, "roomId", roomId);
                                  json::Put(invitation, "costType", costType);
                                  json::Put(invitation, "costNum", costNum);
                                  VTChatManager::SendPvpBattle(invitation);
                                  window->ShowPvpMatchBtn();
                              });
}

void UI_Chat_Channel::ShowPvpMatchBtn() {
    mPvpMatchTime_ = 0.f;
    Text_Wait_Time->SetText("00:00");
    Btn_Cancel.SetActive(false);
    Bg_Pvp_Match.SetActive(true);
    // From here Update counts, Leave is blocked and OnDisposed gives the room up.
    mIsStartPvpMatch_ = true;
    Btn_Cancel->OnClick.Clear();
    Btn_Cancel->OnClick.Add(this, [this] {
        Btn_Cancel->OnClick.Clear();
        HidePvpMatchBtn(true);
    });
}

// isQuitRoom is true when the player cancels and false when the match begins, where the room must
// be kept for the duel.
void UI_Chat_Channel::HidePvpMatchBtn(bool isQuitRoom) {
    Bg_Pvp_Match.SetActive(false);
    mIsStartPvpMatch_ = false;
    Btn_Tab_Pvp->SetInteractable(true);
    if (isQuitRoom) LeaveRoom(mPvpRoomId_);
}

void UI_Chat_Channel::LeaveRoom(int roomId) {
    // The reply touches no window, so its tip still comes when this one has been disposed of.
    PlaneTcpOp::LeavePvpRoom(roomId,
                             [](bool success) { Running<Tips>().ShowTips(success ? kRoomLeftTip : kSilentTip); });
}

void UI_Chat_Channel::OnNotifyPvpRoom(const std::string& text) {
    if (text.empty()) return;
    // The notice has three parts, of which the second lists the members and the third is the
    // action. Action 1 starts the match, 2 and 3 bring up a tip, and another number or no number
    // is ignored.
    const std::vector<std::string> parts = Split(text, "|");
    if (parts.size() != 3) return ShowText(Format(Localizer::Get("PvpRoom_NoticeGarbled"), text));
    const auto action = TryParse<int>(parts[2]);
    if (!action) return;
    if (*action == 3) return ShowText(Localizer::Get("玩家正在重连!"));
    if (*action == 2) return ShowText(Localizer::Get("玩家已经离开房间!"));
    if (*action != 1) return;
    const std::vector<std::string> members = VTChatManager::SplitMembers(parts[1]);
    // A paid room that hands over to its battle keeps it: no other opens meanwhile.
    if (members.size() < 2 || *VTChatManager::mIsEnteringBattle_) return;
    // Ends the wait without leaving the room; with mIsStartPvpMatch_ down, OnDisposed does not
    // give it up either.
    HidePvpMatchBtn(false);
    // The match begins here: nothing of the last one is kept.
    VTChatManager::ClearSelfPvpInfo();
    for (const std::string& uuid : members) {
        if (uuid.empty()) continue;
        VTChatManager::AddPvpMatchPlayerUUIDToList(uuid);
        const auto match = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_PvpMatch>(UI_PvpMatch::kName);
        if (!match) continue;
        match->OnInit(std::to_string(mPvpRoomId_), PvpModeType::eFriendshipPvp, mPvpLevelDataType_, mFriendlyType_,
                      false, true, false, true);
        if (uuid != BackEndEnvelope::UUID()) match->UpdatePlayerInfo(uuid, false);
    }
}

void UI_Chat_Channel::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Chat_Channel:]{}", text);
}

void UI_Chat_Channel::OnDisposed() {
    TestEntries::ShowOrHideMainMenu(true);
    VantorChatService::OnReceiveMessageEvent->Remove(mMessageListener_);
    VelkChat::MqttAdminServer::OnLineRefusedEvent.Remove(mRefusalListener_);
    // A room still waiting is given up with the window; one whose match has begun is not, as the
    // flag is down by then.
    if (mIsStartPvpMatch_) LeaveRoom(mPvpRoomId_);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Btn_Emoji_ItemSAComponent, Component);
REGISTER_CLASS(Btn_Bet_ItemSAComponent, Component);
REGISTER_CLASS(UI_Chat_Channel, UI_WindowBase);

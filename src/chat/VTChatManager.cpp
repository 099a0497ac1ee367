/*
 * Connects the chat once per run and turns game events into lines for the world room, with the
 * reverse checks for lines that come in. The settings are copied into shared state first, and the
 * connection then reads them from there. Sending depends on flags: a line is silently dropped
 * until the chat is connected and a room joined. An invitation is a tag, a bar and JSON, and the
 * checks look at the part before the first bar, while an equipment link is JSON in square
 * brackets. The remaining functions measure and clean text.
 */
#include "chat/VTChatManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "chat/VantorChatService.h"
#include "data/chat/VTChatEmojiData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/Calendar.h"
#include "game/session/WarZones.h"
#include "game/state/Storage.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"

namespace {

/// A chat bubble's width of text, in canvas units.
constexpr float kBubbleWidth = 320.f;

// "a|b|c" gives "a"; a line without a bar comes back whole, since find's npos then serves as the
// length.
std::string FirstPart(const std::string& content) {
    return content.substr(0, content.find('|'));
}

/// A line on the world room, sent now.
void TalkToWorld(const std::string& content) {
    VantorChatService::TalkTo(*VTChatManager::mTestTopic_, content, Calendar::GetTimeStamp(false), {}, {});
}

}  // namespace

// A second call does nothing while the first is under way or after it has succeeded. The callback
// clears the running mark on either result, so a failed attempt can be repeated.
void VTChatManager::InitChatSdk() {
    if (*mHasInit || *mIsInitting_) return;
    *mIsInitting_ = true;
    // Must come before Init, which takes the server addresses and the application's id from what
    // this stores.
    TakeSettings();
    VantorChatService::Init(*mChatServer_, *mGMServer_, *mAppId_, BackEndEnvelope::UUID(),
                            [](const std::vector<VelkChat::MuteMeEvent>&, const ChatError& error) {
                                *mIsInitting_ = false;
                                if (error) return Log::Warning(mLogTag_ + "init error:" + error->Reason);
                                *mHasInit = true;
                                UI_Manager::Refresh("ChatJoinRoom");
                            });
    // Called straight after Init, without waiting for its callback.
    VantorChatService::ReConnect();
}

// Overwrites the whole set of addresses, so nothing of an earlier set remains.
void VTChatManager::TakeSettings() {
    const NetSettings& settings = NetSettings::Current();
    *mAppId_ = settings.chatAppId;
    *mGMServer_ = settings.chatGmRoot;
    VelkChat::AwsLambdaUrl& urls = *VantorChatService::ChatUrls;
    // A name that the settings lack gives an empty address, not an error.
    const auto url = [&](const char* name) {
        const auto found = settings.chatUrls.find(name);
        return found != settings.chatUrls.end() ? found->second : std::string();
    };
    urls = {.InitUrl = url("InitUrl"),
            .SensitiveUrl = url("SensitiveUrl"),
            .TopicCountUrl = url("TopicCountUrl"),
            .QueryRangeIndexMsgUrl = url("QueryRangeIndexMsgUrl"),
            .FindAvailableTopicUrl = url("FindAvailableTopicUrl"),
            .TopicSubListUrl = url("TopicSubListUrl"),
            .QueryDateMsgUrl = url("QueryDateMsgUrl"),
            .FindTopicPrefixUrl = url("FindTopicPrefixUrl"),
            .TopicInviteUrl = url("TopicInviteUrl"),
            .QueryClientUrl = url("QueryClientUrl")};
    *mChatServer_ = urls.InitUrl;
}

// For zone 3 the topic is the application's id followed by ":hall:3". The id is read from the
// settings directly, so this works before TakeSettings has run.
std::string VTChatManager::WorldRoomTopic() {
    return NetSettings::Current().chatAppId + ":hall:" + std::to_string(Manager<WarZones>().mPlayerWarZoneID);
}

void VTChatManager::InitVTChatRunningData() {
    mVTChatRunningData_->InitData();
    *mHasEmojiData_ = true;
}

// Loads the emoji data at the first use, so callers need no set-up of their own.
VTChatRunningData& VTChatManager::GetVTChatRunningData() {
    if (!*mHasEmojiData_) InitVTChatRunningData();
    return *mVTChatRunningData_;
}

// Gives the index of the first emoji whose tag equals the whole text, or -1. Emojis without a tag
// are passed over, or an empty text would match them.
int VTChatManager::SearchTargetStrIsEmojiStr(const std::string& text) {
    for (const auto& [index, emoji] : GetVTChatRunningData().GetAllEmojiData()) {
        if (!emoji->GetTagStr().empty() && emoji->GetTagStr() == text) return index;
    }
    return -1;
}

void VTChatManager::SendEuqipmentMassage(const Json& link) {
    if (!*mHasInit || !*mHasJoinRoom_) return;
    TalkToWorld("[" + json::Compact(link) + "]");
    UI_Manager::Refresh("Chat_Channel_More_ShowAndHide", "Hide");
}

void VTChatManager::SendChatGift(ChatGiftType) {}

// Needs the cloud set up as well, unlike an equipment link. The tag in front is what IsPvpLine
// recognises.
void VTChatManager::SendPvpBattle(const Json& invitation) {
    if (!*mHasInit || !*mHasJoinRoom_ || !*mHasCloudInit_) return;
    TalkToWorld(mChatPvpTag_ + "|" + json::Compact(invitation));
}

// Builds the piece that a link describes, or null if anything about it doesn't hold: text that is
// no JSON, a missing number, an unknown row, an item that is no equipment, or a level or suit out
// of range. The level and suit are set only after these checks.
std::shared_ptr<BaseEquipmentData> VTChatManager::GetEquipByJson(const std::string& text) {
    Json link;
    try {
        link = json::Parse(text);
    } catch (const std::exception&) {
        return nullptr;
    }
    const auto table = json::Int(link, "equipType");
    const auto row = json::Int(link, "equipIndex");
    const auto level = json::Int(link, "equipLv");
    const auto suit = json::Int(link, "suitIndex");
    if (!table || !row || !level || !suit) return nullptr;
    std::shared_ptr<BaseItemData> item;
    try {
        item = Storage::CreateBaseItem(*table, *row, 1);
    } catch (const std::exception&) {
        return nullptr;  // a row that the table lacks
    }
    auto equipment = std::dynamic_pointer_cast<BaseEquipmentData>(item);
    if (!equipment || *level < 1 || *suit < 0) return nullptr;
    // A highest level of 0 or less means no upper limit is checked.
    if (equipment->mLvUpMaxLvVal_ > 0 && *level > equipment->mLvUpMaxLvVal_) return nullptr;
    equipment->mLv_ = *level;
    equipment->mSuitIndex_ = *suit;
    return equipment->mGoodType_ == GoodType::eNone ? nullptr : equipment;
}

int VTChatManager::CheckEquipmentNumberByQualityType(const std::vector<std::shared_ptr<BaseEquipmentData>>& list,
                                                     QualityType quality) {
    // Null entries are allowed in the list and don't count.
    return static_cast<int>(
        std::ranges::count_if(list, [quality](const auto& piece) { return piece && piece->mQualityType_ == quality; }));
}

bool VTChatManager::IsGiftLine(const std::string& content) {
    const std::string code = FirstPart(content);
    return code == mLuckyGiftCode_ || code == mPayMoneyGiftCode_;
}

bool VTChatManager::IsPvpLine(const std::string& content) {
    return FirstPart(content) == mChatPvpTag_;
}

// An estimate: each break adds a line, and the measured width is divided by the bubble's and
// rounded up. A width of 700 with one break gives 1 + 3 = 4.
int VTChatManager::GetLinesByText(const engine::Text& element, const std::string& text) {
    const auto breaks = std::ranges::count(text, '\n') + std::ranges::count(text, '\r');
    const float width = element.PreferredWidthOf(text);
    return static_cast<int>(breaks) + static_cast<int>(std::ceil(width / kBubbleWidth));
}

// Counts without overlap, so "aa" is found twice in "aaaa". An empty part has to return early,
// because the search would never move on.
int VTChatManager::SubstringCount(const std::string& text, const std::string& part) {
    if (part.empty() || text.find(part) == std::string::npos) return 0;
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Removes the colour tags and keeps the text between them: "<color=red>Hi</color>" becomes "Hi".
// After each removal the search goes on from the same place, as the following text has moved up to
// it.
std::string VTChatManager::GetString(std::string text) {
    static const std::string kClose = "</color>";
    for (size_t at = text.find(kClose); at != std::string::npos; at = text.find(kClose, at))
        text.erase(at, kClose.size());
    for (size_t at = text.find("<color="); at != std::string::npos; at = text.find("<color=", at)) {
        const size_t end = text.find('>', at);
        // An opening tag that is never closed stays in the text, along with all that follows it.
        if (end == std::string::npos) return text;
        text.erase(at, end - at + 1);
    }
    return text;
}

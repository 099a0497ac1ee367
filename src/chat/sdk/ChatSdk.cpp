#include "chat/sdk/ChatSdk.h"

#include "chat/sdk/ChatApiClient.h"
#include "chat/sdk/ChatMessageStore.h"
#include "chat/sdk/ChatUtils.h"
#include "chat/sdk/MainThreadCall.h"
#include "chat/sdk/MqttAdminServer.h"

namespace VelkChat {

bool MuteMeEvent::IsMuteNow() const {
    return cancelAt == 0 && muteUntil >= ChatUtils::GetTimeStamp();
}

ChatSdk::ChatSdk() = default;
ChatSdk::~ChatSdk() = default;

void ChatSdk::Init(const std::string& chatDomain, const std::string& clientId, const std::string& appId,
                   const AwsLambdaUrl& urls, InitHandler handler) {}
void ChatSdk::JoinRoom(const std::string& topicId, int32_t limit, RoomHandler handler) {}
void ChatSdk::JoinAutoAddRoom(const std::string& topicPrefix, int32_t limit, RoomHandler handler) {}
void ChatSdk::LeaveRoom(const std::string& topicId, ErrorHandler handler) {}
void ChatSdk::TalkTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published,
                     Action publishFailed, MqttMsg::Types::Type type) {}
void ChatSdk::UpdateInputStatus(const std::string& topicId, InputFieldFocusStatus status) {}
void ChatSdk::GetUserCount(const std::string& topicId, CountHandler handler) {}
void ChatSdk::GetUserList(const std::string& topicId, ListHandler handler) {}
void ChatSdk::GetTalkHistory(const std::string& topicId, int64_t start, int64_t end, int32_t limit,
                             HistoryHandler handler) {}
void ChatSdk::GetTalkHistory(const std::string& topicId, int32_t startIndex, int32_t endIndex, bool fromServer,
                             HistoryHandler handler) {}
void ChatSdk::FindRoomIdByPrefix(const std::string& prefix, int32_t count, RoomCountHandler handler) {}
void ChatSdk::CallClient(const std::string& clientId, CallHandler handler) {}
void ChatSdk::GetSimpleRoomId(const std::string& topicId, TextHandler handler) {}
void ChatSdk::GetOriginRoomId(const std::string& simpleId, TextHandler handler) {}
void ChatSdk::UpdateSensitiveFromFile(const std::filesystem::path& file) {}
void ChatSdk::IfInit(Action action) {
    if (_isInit.load()) MainThreadCall::AddCall(std::move(action));
}
void ChatSdk::AddMuteMeCache(const MuteMeEvent& mute) {
    _cachedMuteMeDic[mute.topicId] = mute;
}
void ChatSdk::OnDisable() {}

}  // namespace VelkChat

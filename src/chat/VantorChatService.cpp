/*
 * Stands between the game and the chat library: it passes room, talk and history calls on and adds
 * a summary of the sender to what comes back. Init must run first, as it makes the summary cache
 * and the GM client and hooks the library's events; ReConnect then starts the library with the
 * settings that Init kept. Summaries come from the cache, then from the fixed admin list, then
 * from the GM service, and a stand-by is used when none of them knows the player. When the library
 * is gone, room, talk and history calls return without running their handlers.
 */
#include "chat/VantorChatService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/HttpUtil.h"
#include "chat/sdk/MainThreadCall.h"
#include "chat/sdk/VelkMqttClient.h"
#include "engine/core/base/Log.h"
#include "game/state/outlets/Analytics.h"
#include "protocol/chat/VantorChat.pb.h"

namespace entity = com::velkgames::chat::entity;
using VelkChat::ChatErrorCode;
using VelkChat::ChatSdk;
using VelkChat::DkvUtil;

// The order shows in the game, because AdminInfo uses an entry's position as its name. A new id
// belongs at the end, with the array's size raised to match.
const std::array<std::string, 10> SimpleUserInfoCache::_gmList{
    "3f1c9a52-7d4e-4b8a-9c21-5e6f70a1b2c3", "8a2d4e61-0b3f-4c7d-a9e8-1f2a3b4c5d6e",
    "c47e9b10-5a2d-4f6e-8b3c-7d8e9f0a1b2c", "1b9f3c7a-2e4d-4a6b-9c8d-0e1f2a3b4c5d",
    "e5d2a8c3-9f1b-4e7d-b6a5-4c3d2e1f0a9b", "6c0a1e9d-3b7f-4d2a-8e5c-9b8a7f6e5d4c",
    "92f7b4e1-6d3c-4a8e-b1f9-2d4c6e8a0b1d", "4d8e2a7c-1f9b-4c3e-a5d7-8b6c4e2a0f9e",
    "b3a6f9d2-8c1e-4b5a-9d7f-3e5c7a9b1d2f", "7e1b5d9a-4c8f-4e2b-a6d3-5f7e9c1b3a4d"};

// Whole seconds of the system clock, rounded to the nearest rather than cut off, so the result can
// lie up to half a second ahead. It jumps when the device's clock is set.
int64_t VantorChatUtils::GetTimeStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int64_t>(std::nearbyint(std::chrono::duration<double>(now).count()));
}

// The path brings its own leading slash, so the domain is expected without one at its end.
void VantorChatApiClient::QueryAdminList(Handler<entity::AdminList> handler) {
    VelkChat::HttpUtil::GetInstance()->DoHttpRequest<entity::AdminList>(
        VelkChat::HttpUtil::HttpReqMethod::Get, _gmServerDomain + "/chat/adminlist", {}, std::move(handler));
}

// Asks for the whole list in one request, whose body is the serialized protobuf message, not JSON.
void VantorChatApiClient::GetPlayerSimpleInfo(const std::vector<std::string>& uuids,
                                              Handler<entity::RespSimplePlayerInfo> handler) {
    entity::ReqSimplePlayerInfo request;
    for (const std::string& uuid : uuids) request.add_uuid(uuid);
    VelkChat::HttpUtil::GetInstance()->DoHttpRequest<entity::RespSimplePlayerInfo>(
        VelkChat::HttpUtil::HttpReqMethod::Post, _gmServerDomain + "/chat/getPlayerInfo", request.SerializeAsString(),
        std::move(handler));
}

// Needs no request: the third entry of the list gets the name "3". Empty for an id that is not in
// the list.
std::optional<SimpleUserInfo> SimpleUserInfoCache::AdminInfo(const std::string& clientId) {
    const auto found = std::ranges::find(_gmList, clientId);
    if (found == _gmList.end()) return std::nullopt;
    return SimpleUserInfo{.uuid = clientId,
                          .nameStr = std::to_string(found - _gmList.begin() + 1),
                          .iconIndex = 0,
                          .sexIndex = 2,
                          .country = std::string(VantorChatService::kWorldCode),
                          .isAdmin = true,
                          .monthCardIndex = 0};
}

// What is shown for a player that nobody could describe, named by the start of its id. An id
// shorter than kStandByNameLength is used whole.
SimpleUserInfo SimpleUserInfoCache::GetDefaultSimpleUserInfo(const std::string& clientId) {
    return SimpleUserInfo{.uuid = clientId,
                          .nameStr = clientId.substr(0, kStandByNameLength),
                          .iconIndex = 0,
                          .sexIndex = 2,
                          .country = std::string(VantorChatService::kWorldCode)};
}

// The handler gets one map with an entry for each distinct id, whether found, fetched or made up.
// Only ids that neither the cache nor the admin list knows go on to AskRoute.
void SimpleUserInfoCache::GetSimpleUserInfoByClientIds(std::vector<std::string> clientIds, MapHandler handler) {
    std::vector<std::string> left;
    std::set<std::string> seen;
    for (std::string& id : clientIds) {
        // The set takes a copy and refuses an id that it already holds, so a sender with twenty
        // lines is looked up once. Only after that may the id be moved away.
        if (seen.insert(id).second) left.push_back(std::move(id));
    }
    std::map<std::string, SimpleUserInfo> result;
    // Runs from the back, so that erasing an entry moves only those already visited. A forward
    // loop would skip the one after each erased entry.
    for (auto at = left.size(); at-- > 0;) {
        std::optional<SimpleUserInfo> known = _userInfoCache->Get(left[at]);
        if (!known) known = AdminInfo(left[at]);
        if (!known) continue;
        // Must come before the erase, which would put another id, or none, at this position.
        result[left[at]] = std::move(*known);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    AskRoute(std::move(left), std::move(result), std::move(handler));
}

// Completes the map for the ids left over. With nothing to ask, or nobody to ask, the answer is
// given without a request and the ids left get their stand-by.
void SimpleUserInfoCache::AskRoute(std::vector<std::string> left, std::map<std::string, SimpleUserInfo> result,
                                   MapHandler handler) {
    const auto service = VantorChatService::GetInstance();
    if (left.empty() || !service || !service->APIClient) {
        for (const std::string& id : left) result[id] = GetDefaultSimpleUserInfo(id);
        return DkvUtil::DoCallback<std::map<std::string, SimpleUserInfo>>(std::move(result), std::nullopt,
                                                                          std::move(handler));
    }
    // The cache lives as long as the service, which outlives any reply.
    service->APIClient->GetPlayerSimpleInfo(
        left, [this, left, result = std::move(result), handler = std::move(handler)](
                  int32_t code, const entity::RespSimplePlayerInfo& reply) mutable {
            Log::Warning("GetPlayerSimpleInfo result:{0}", code);
            // Points into the reply, so it is good only during this call. If the reply names a
            // uuid twice, the first entry is kept.
            std::map<std::string, const entity::SimplePlayerInfo*> byUuid;
            // On any other code the map stays empty, and all the ids asked for fall to the
            // stand-by below.
            if (code == ChatErrorCode::Ok) {
                for (const entity::SimplePlayerInfo& info : reply.info()) {
                    if (!info.uuid().empty()) byUuid.emplace(info.uuid(), &info);
                }
            }
            // Goes by the ids that were asked for, not by the reply, so none is left without an
            // entry and extra ones in the reply are ignored.
            for (const std::string& id : left) {
                const auto found = byUuid.find(id);
                if (found == byUuid.end()) {
                    // Not put in the cache, so the next lookup asks the GM service again instead
                    // of keeping the stand-by.
                    result[id] = GetDefaultSimpleUserInfo(id);
                    continue;
                }
                const entity::SimplePlayerInfo& info = *found->second;
                // A player without a name is shown by the full uuid. isAdmin stays false, as only
                // the fixed list makes an admin.
                SimpleUserInfo summary{.uuid = info.uuid(),
                                       .nameStr = info.namestr().empty() ? info.uuid() : info.namestr(),
                                       .iconIndex = info.iconindex(),
                                       .sexIndex = info.sexindex(),
                                       .country = info.country(),
                                       .isAdmin = false,
                                       .monthCardIndex = info.monthcardindex()};
                // Has to precede the move into the result on the next line.
                _userInfoCache->Put(info.uuid(), summary);
                result[id] = std::move(summary);
            }
            // The error is empty even when the request failed; a caller sees a failure only as
            // stand-by summaries.
            handler(result, std::nullopt);
        });
}

void SimpleUserInfoCache::GetSimpleUserInfoByClientId(const std::string& clientId, OneHandler handler) {
    // A busy room's lines come from senders already known: their summaries are handed over as they are, without
    // the list's round of sets and maps.
    std::optional<SimpleUserInfo> known = _userInfoCache->Get(clientId);
    // The same order as in the list's lookup: cache first, then admins.
    if (!known) known = AdminInfo(clientId);
    if (known) return DkvUtil::DoCallback<SimpleUserInfo>(std::move(*known), std::nullopt, std::move(handler));
    // The one id goes through the list's route with an empty result, and the handler takes its
    // entry out of the map again.
    AskRoute({clientId}, {}, [clientId, handler = std::move(handler)](const auto& summaries, const ChatError&) {
        const auto found = summaries.find(clientId);
        handler(found != summaries.end() ? found->second : GetDefaultSimpleUserInfo(clientId), std::nullopt);
    });
}

// The first call makes the cache and later ones only empty it. Lookups use the pointer without a
// test, so this must have run before the first of them.
void SimpleUserInfoCache::ResetCachedSimpleUserInfo() {
    if (_userInfoCache) return _userInfoCache->EvictAll();
    _userInfoCache = std::make_unique<LruCache<std::string, SimpleUserInfo>>(CacheSize);
}

// Does not connect; ReConnect does that. The first call sets up the listeners and the clients,
// while application id, client id, domain and handler are taken anew on each call. gmDomain
// therefore counts on the first call only.
void VantorChatService::Init(const std::string& chatDomain, const std::string& gmDomain, const std::string& appId,
                             const std::string& clientId, InitHandler handler) {
    const auto service = GetInstance();
    if (!service) return;
    // Without this guard a second call would replace the cache and lose its summaries, and would
    // add another handler to OnDestroyEvent.
    if (!service->_isInit) {
        service->_gmServerDomain = gmDomain;
        service->_simpleUserInfoCache = std::make_unique<SimpleUserInfoCache>();
        // Each listener is kept in a member, because the same one is needed to remove it when the
        // service goes.
        if (const auto sdk = ChatSdk::GetInstance()) {
            sdk->OnCallMeEvent.Replace(service->mCallMeListener_,
                                       [service](const VelkChat::CallMeEvent& event, const ChatError&) {
                                           // Tested when the event arrives, since the service may
                                           // be gone by then.
                                           if (service) service->OnCallMe(event);
                                       });
            // Passed straight on to the service's own event: unlike a line or a call, it gets no
            // summary.
            sdk->OnMuteMeEvent.Replace(
                service->mMuteMeListener_,
                [](const VelkChat::MuteMeEvent& mute, const ChatError& error) { (*OnMuteMeEvent)(mute, error); });
            sdk->OnReceiveMessageEvent.Replace(service->mMessageListener_,
                                               [service](const VelkChat::VelkChatMqttMsg& message, const ChatError&) {
                                                   if (service) service->OnMessage(message);
                                               });
        }
        // Takes the listeners off the library, which could otherwise still call them after the
        // service has gone. The tests come before GetInstance, so that it is not asked for a
        // library already destroyed or not yet made.
        service->OnDestroyEvent.Add([service] {
            if (ChatSdk::IsDestory() || !ChatSdk::IsInstantiated()) return;
            const auto sdk = ChatSdk::GetInstance();
            sdk->OnCallMeEvent.Remove(service->mCallMeListener_);
            sdk->OnMuteMeEvent.Remove(service->mMuteMeListener_);
            sdk->OnReceiveMessageEvent.Remove(service->mMessageListener_);
        });
        service->APIClient = std::make_unique<VantorChatApiClient>(gmDomain);
        // Set last, once the cache and the client exist. It says nothing about a connection.
        service->_isInit = true;
    }
    // Kept for ReConnect and for the online query in GetChatAdminStatus.
    service->MyAppId = appId;
    service->MyUid = clientId;
    service->MyDomain = chatDomain;
    service->MyCallBack = std::move(handler);
}

// Init must have run, as the ids and the handler come from there. The handler is passed without
// being moved, so it is still there for the next reconnect.
void VantorChatService::ReConnect() {
    const auto service = GetInstance();
    const auto sdk = ChatSdk::GetInstance();
    if (!service || !sdk) return;
    sdk->Init("chatDomain", service->MyUid, service->MyAppId, *ChatUrls, service->MyCallBack);
}

// True once Init has run, connected or not; IsConnect tells about the connection.
bool VantorChatService::IsInit() {
    const auto service = GetInstance();
    return service && service->_isInit;
}

void VantorChatService::DisConnect() {
    Log::Info("kpz====  VantorChatService DisConnect");
    // Both tests come first, so that GetInstance is called only for a client that exists.
    if (VelkChat::VelkMqttClient::IsInstantiated() && !VelkChat::VelkMqttClient::IsDestory())
        VelkChat::VelkMqttClient::GetInstance()->DisConnect();
}

bool VantorChatService::IsConnect() {
    const auto client = VelkChat::VelkMqttClient::GetInstance();
    return client && client->IsConnected();
}

// Without the library the handler is not called, so a caller must not wait for it as its only way
// on.
void VantorChatService::JoinRoom(const std::string& topicId, int32_t limit, RoomHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->JoinRoom(topicId, limit, std::move(handler));
}

void VantorChatService::JoinAutoAddRoom(const std::string& topicPrefix, int32_t limit, RoomHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->JoinAutoAddRoom(topicPrefix, limit, std::move(handler));
}

void VantorChatService::LeaveRoom(const std::string& topicId, ErrorHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->LeaveRoom(topicId, std::move(handler));
}

// One of the two actions is meant to report how the sending went; without the library neither is
// called.
void VantorChatService::TalkTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published,
                               Action publishFailed, MqttMsg::Types::Type type) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->TalkTo(topicId, content, sendAt, std::move(published), std::move(publishFailed), type);
}

// Goes out just like a talk line. The event is counted before the sending, so it also covers
// announcements that then fail.
void VantorChatService::AnnouncementTo(const std::string& topicId, const std::string& content, int64_t sendAt,
                                       Action published, Action publishFailed, MqttMsg::Types::Type type) {
    analytics::TrackEvent("chat_bulletin");
    TalkTo(topicId, content, sendAt, std::move(published), std::move(publishFailed), type);
}

void VantorChatService::UpdateInputStatus(const std::string& topicId, VelkChat::InputFieldFocusStatus status) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->UpdateInputStatus(topicId, status);
}

void VantorChatService::GetUserCount(const std::string& topicId, ChatSdk::CountHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->GetUserCount(topicId, std::move(handler));
}

// Hands out bare client ids and spares the lookup of summaries that GetUserList adds.
void VantorChatService::GetUserListWithWithoutUserInfo(const std::string& topicId, ChatSdk::ListHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance()) sdk->GetUserList(topicId, std::move(handler));
}

void VantorChatService::GetUserList(const std::string& topicId, SimpleUserInfoCache::MapHandler handler) {
    const auto sdk = ChatSdk::GetInstance();
    if (!sdk) return;
    sdk->GetUserList(topicId,
                     [handler = std::move(handler)](const std::vector<std::string>& members, const ChatError& error) {
                         // A failed request ends here with an empty map and the library's error;
                         // no summaries are asked for.
                         if (error) return handler({}, error);
                         const auto service = GetInstance();
                         // Looked up again, as the service may have gone while the reply was under
                         // way. The handler is then not called.
                         if (service && service->_simpleUserInfoCache)
                             service->_simpleUserInfoCache->GetSimpleUserInfoByClientIds(members, handler);
                     });
}

// The library answers with the id alone; the wrapper adds the empty error that a RoomHandler
// expects.
void VantorChatService::GetSimpleRoomId(const std::string& topicId, RoomHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->GetSimpleRoomId(topicId, [handler = std::move(handler)](const std::string& id) {
            DkvUtil::DoCallback<std::string>(id, std::nullopt, handler);
        });
}

// The way back from a simple id to the original one, with the same wrapping of the answer.
void VantorChatService::GetOriginRoomId(const std::string& simpleId, RoomHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->GetOriginRoomId(simpleId, [handler = std::move(handler)](const std::string& id) {
            DkvUtil::DoCallback<std::string>(id, std::nullopt, handler);
        });
}

// Turns the library's lines into lines with their senders' summaries, in the same order. One
// lookup serves them all, and the lines are captured by value because its answer may come after
// the caller's list is gone. An empty history still reaches the handler, as an empty list.
void VantorChatService::WithSummaries(const std::vector<VelkChat::VelkChatMqttMsg>& lines, HistoryHandler handler) {
    const auto service = GetInstance();
    if (!service || !service->_simpleUserInfoCache) return;
    std::vector<std::string> senders;
    // Senders may repeat here; the cache's lookup drops the duplicates.
    for (const auto& line : lines) senders.push_back(line.mqttMsg.sender());
    service->_simpleUserInfoCache->GetSimpleUserInfoByClientIds(
        senders, [lines, handler = std::move(handler)](const auto& summaries, const ChatError&) {
            std::vector<VantorMqttMsg> shown;
            for (const auto& line : lines) {
                // The whole id serves as the name should the answer lack this sender.
                const std::string& sender = line.mqttMsg.sender();
                const auto found = summaries.find(sender);
                shown.push_back({.topicId = line.topicId,
                                 .simpleUserInfo = found != summaries.end()
                                                       ? found->second
                                                       : SimpleUserInfo{.uuid = sender, .nameStr = sender},
                                 .mqttMsg = line.mqttMsg});
            }
            handler(shown, std::nullopt);
        });
}

// Reads a span between two times. The library's error is not passed on, so the handler sees only
// the lines that came.
void VantorChatService::GetTalkHistory(const std::string& topicId, int64_t start, int64_t end, int32_t limit,
                                       HistoryHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->GetTalkHistory(
            topicId, start, end, limit,
            [handler = std::move(handler)](const auto& lines, const ChatError&) { WithSummaries(lines, handler); });
}

// Reads a span by position instead of time; fromServer is handed on to the library as it is.
void VantorChatService::GetTalkHistory(const std::string& topicId, int32_t startIndex, int32_t endIndex,
                                       bool fromServer, HistoryHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->GetTalkHistory(
            topicId, startIndex, endIndex, fromServer,
            [handler = std::move(handler)](const auto& lines, const ChatError&) { WithSummaries(lines, handler); });
}

void VantorChatService::FindRoomIdByPrefix(
    const std::string& prefix, int32_t count,
    std::function<void(const std::vector<RoomInfo>&, const ChatError&)> handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->FindRoomIdByPrefix(prefix, count, [handler = std::move(handler)](const auto& rooms, const ChatError&) {
            // Copies the library's pairs of topic and member count into the service's own type.
            // The error is left out here too.
            std::vector<RoomInfo> listed;
            for (const auto& [topic, members] : rooms) listed.push_back({topic, members});
            handler(listed, std::nullopt);
        });
}

// Two requests in a row: the GM service names the admins, then the chat service tells which of
// them are online. The handler runs only after the second.
void VantorChatService::GetChatAdminStatus(
    std::function<void(const std::vector<VelkChat::ChatApiClient::ClientOnlineInfo>&, const ChatError&)> handler) {
    const auto service = GetInstance();
    if (!service || !service->APIClient) return;
    service->APIClient->QueryAdminList([handler = std::move(handler)](int32_t, const entity::AdminList& reply) {
        // Fetched anew inside the reply, since the one above may have gone in the meantime.
        const auto service = GetInstance();
        if (!service) return;
        VelkChat::ChatApiClient::QueryClientOnlineReq request{.appId = service->MyAppId};
        request.client.assign(reply.admin().begin(), reply.admin().end());
        // The library's own client is private to it; one over the same end points asks the same.
        auto client = std::make_shared<VelkChat::ChatApiClient>(service->MyDomain, *ChatUrls);
        // The callback holds the client it was called on; without that the last owner would go at
        // the end of this block, before the reply.
        client->QueryClientOnline(
            request, [client, handler](int32_t, const auto& online) { handler(online.client, std::nullopt); });
    });
}

// The reply's code is dropped, so the handler has to judge by the room it gets.
void VantorChatService::CallClient(const std::string& clientId, RoomHandler handler) {
    if (const auto sdk = ChatSdk::GetInstance())
        sdk->CallClient(clientId, [handler = std::move(handler)](int32_t, const std::string& room) {
            DkvUtil::DoCallback<std::string>(room, std::nullopt, handler);
        });
}

// Makes later lookups ask the GM service again, so that changed names and icons show. Before Init
// there is no cache and nothing happens.
void VantorChatService::ClearCachedSimpleUserInfo() {
    const auto service = GetInstance();
    if (service && service->_simpleUserInfoCache) service->_simpleUserInfoCache->ResetCachedSimpleUserInfo();
}

// The line waits for its sender's summary before the event is raised. A known sender is answered
// from the cache, while an unknown one needs a request, so a later line can overtake an earlier
// one.
void VantorChatService::OnMessage(const VelkChat::VelkChatMqttMsg& message) {
    if (!_simpleUserInfoCache) return;
    // The cache answers once: the line moves on from there rather than being copied again.
    _simpleUserInfoCache->GetSimpleUserInfoByClientId(
        message.mqttMsg.sender(), [message](const SimpleUserInfo& sender, const ChatError&) mutable {
            VantorMqttMsg shown{
                .topicId = std::move(message.topicId), .simpleUserInfo = sender, .mqttMsg = std::move(message.mqttMsg)};
            // The closure owns the finished line, so it does not matter when DoCallback runs it.
            DkvUtil::DoCallback([shown = std::move(shown)] { (*OnReceiveMessageEvent)(shown, std::nullopt); });
        });
}

// Takes the same path as a line, with the caller's id in place of the sender's. The event is
// captured by value because the summary may come after this call has returned.
void VantorChatService::OnCallMe(const VelkChat::CallMeEvent& event) {
    if (!_simpleUserInfoCache) return;
    _simpleUserInfoCache->GetSimpleUserInfoByClientId(
        event.clientId, [event](const SimpleUserInfo& inviter, const ChatError&) {
            VantorCallMeEvent shown{.simpleUserInfo = inviter, .callMeEvent = event};
            DkvUtil::DoCallback([shown = std::move(shown)] { (*OnCallMeEvent)(shown, std::nullopt); });
        });
}

/*
 * Runs the chat client: it joins rooms, sends and receives lines, keeps their history and tracks
 * mutes and invitations. Init comes first, because the public requests pass through IfInit, which
 * drops them until then. Questions about rooms, members and history go to ChatApiClient_, while
 * live lines travel through VelkMqttClient and requests to the chat server through
 * MqttAdminServer. Incoming lines and fetched history are written to one shared store inside an
 * open batch, which LateUpdate commits. History answers are then read back from that store, so
 * server lines and local lines come out as one list.
 */
#include "chat/sdk/ChatSdk.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "chat/sdk/ChatApiClient.h"
#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/ChatMessageStore.h"
#include "chat/sdk/ChatUtils.h"
#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/HttpUtil.h"
#include "chat/sdk/MainThreadCall.h"
#include "chat/sdk/MqttAdminServer.h"
#include "chat/sdk/VelkMqttClient.h"
#include "engine/assets/Assets.h"
#include "engine/core/runtime/Engine.h"
#include "net/wire/Base64.h"

namespace VelkChat {
namespace {

// The first name is the working copy in the data folder, which the service may replace. The second
// is the asset that fills it when it does not exist yet.
constexpr std::string_view kSensitiveFile = "sensitive-words.txt";
constexpr std::string_view kBuiltInSensitiveWords = "Chat/sensitive-words.txt";

struct BrokerAddress {
    std::string host;
    // Stays in force when the URI names no port.
    int32_t port = 1883;
};

/// "tcp://host:port", "host:port" or "host".
std::optional<BrokerAddress> ParseBrokerUri(std::string_view uri) {
    if (const size_t scheme = uri.find("://"); scheme != std::string_view::npos) uri.remove_prefix(scheme + 3);
    if (const size_t path = uri.find('/'); path != std::string_view::npos) uri = uri.substr(0, path);
    BrokerAddress address;
    const size_t colon = uri.rfind(':');
    // Without a colon, `colon` is npos and substr takes the whole text, so "host" is kept entire
    // with the default port.
    address.host = std::string(uri.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::optional<int32_t> port = TryParse<int32_t>(uri.substr(colon + 1));
        // A port that is not a number or lies outside 1 to 65535 rejects the whole address instead
        // of falling back to the default: "host:0" and "host:70000" both give nullopt.
        if (!port || *port <= 0 || *port > 65535) return std::nullopt;
        address.port = *port;
    }
    if (address.host.empty()) return std::nullopt;
    return address;
}

// Turns a stored row back into the form that listeners get for a live line. The message has no
// field set for the topic, so the caller has to pair it with row.TopicId, as ReportFromStore does.
MqttMsg MessageOf(const Utils::VelkChatMessage& row) {
    MqttMsg message;
    message.set_content(row.Content);
    message.set_messageuuid(row.Uuid);
    message.set_sender(row.Sender);
    message.set_sendat(row.SendAt);
    message.set_type(static_cast<MqttMsg::Types::Type>(row.Type));
    return message;
}

// Wraps the payload in a request and returns its bytes. PackFrom stores the payload's type next to
// its data, so the receiver can tell which message to unpack. Each call draws a new message id, so
// packing the same payload twice gives two distinct requests.
std::string Packed(ChatAction action, const std::string& self, const google::protobuf::Message& payload) {
    ChatMqttReq request;
    request.set_messageid(ChatUtils::UUID());
    request.set_clientid(self);
    request.set_action(action);
    request.mutable_payload()->PackFrom(payload);
    return request.SerializeAsString();
}

}  // namespace

// Held through a shared pointer, so that the server list and the mutes outlive the service's
// callback and are still there when the broker connection reports back.
struct ChatSdk::InitReply {
    ChatApiClient::InitResp reply;
};

// A mute counts until its last millisecond, that one included, unless it was cancelled: with
// muteUntil 5000 and cancelAt 0 it holds at 5000 and has ended at 5001. Any cancelAt other than 0
// ends it, whatever muteUntil says.
bool MuteMeEvent::IsMuteNow() const {
    return cancelAt == 0 && muteUntil >= ChatUtils::GetTimeStamp();
}

ChatSdk::ChatSdk() : _mqttAdminServer(std::make_unique<MqttAdminServer>()) {}

// These events are static and outlive this object, so its listeners have to be taken off here.
ChatSdk::~ChatSdk() {
    VelkMqttClient::OnReceiveMessageEvent.Remove(mMessageListener_);
    MqttAdminServer::OnCallMeEvent.Remove(mCallMeListener_);
    MqttAdminServer::OnMuteMeEvent.Remove(mMuteMeListener_);
    VelkMqttClient::OnResubscribedEvent.Remove(mResubscribedListener_);
}

// Checks the input, hooks up the events, builds the local parts and asks the service for brokers
// and mutes. The handler gets the mutes still in force once the broker connection stands, or an
// empty list and an error. The two checks come before any state changes, so a refused call leaves
// an earlier Init as it was.
void ChatSdk::Init(const std::string& chatDomain, const std::string& clientId, const std::string& appId,
                   const AwsLambdaUrl& urls, InitHandler handler) {
    using Mutes = std::vector<MuteMeEvent>;
    if (chatDomain.empty()) return DkvUtil::DoCallback(Mutes(), VelkChatException::ErrorInvalidServerDomain, handler);
    if (clientId.empty()) return DkvUtil::DoCallback(Mutes(), VelkChatException::ErrorInvalidClientId, handler);

    if (const auto queue = MainThreadCall::GetInstance()) queue->SetEnabled(true);
    const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance();
    if (mqtt) mqtt->SetEnabled(true);

    // The callbacks below may run after this object is gone, so they hold a handle and test it
    // instead of using a bare `this`.
    const Handle<ChatSdk> self = this;
    VelkMqttClient::OnReceiveMessageEvent.Replace(mMessageListener_,
                                                  [self](const std::string& topic, const std::string& payload) {
                                                      if (self) self->OnReceiveMessage(topic, payload);
                                                  });
    MqttAdminServer::OnCallMeEvent.Replace(mCallMeListener_,
                                           [self](const std::string& inviter, const std::string& topicId) {
                                               if (self) self->OnClientCallMe(inviter, topicId);
                                           });
    MqttAdminServer::OnMuteMeEvent.Replace(mMuteMeListener_, [self](const NotifyMuteMe& notice) {
        if (self) self->OnAdminMuteMe(notice);
    });
    VelkMqttClient::OnResubscribedEvent.Replace(mResubscribedListener_, [self](const std::vector<std::string>& rooms) {
        if (self) self->CatchUpRooms(rooms);
    });

    _appId = appId;
    _chatDomain = chatDomain;
    DkvLogger::D(std::string(LogPrefix) + "init get uid:" + clientId + ", domain:" + chatDomain);
    // An empty _selfUid marks the first Init. A later one keeps the store and the API client
    // already made, with the domain and URLs that client was built with; only the ids and the
    // listeners are renewed. The client has to exist before InitSensitiveWord, which sends a
    // request through it.
    if (_selfUid.empty()) {
        _chatMessageStore = std::make_unique<Utils::ChatMessageStore>();
        ChatApiClient_ = std::make_unique<ChatApiClient>(chatDomain, urls);
        InitSensitiveWord();
    }
    _selfUid = clientId;
    // Opens the gate in IfInit. It is set after the uid, the store and the API client, because the
    // actions let through use all three. It does not wait for the broker: requests are accepted
    // while the connection is still being made.
    _isInit.store(true);

    ChatApiClient_->Init({_selfUid, _appId}, [self, handler](int32_t code, const ChatApiClient::InitResp& reply) {
        if (!self) return;
        if (code != ChatErrorCode::Ok || !reply.hasMqtt) {
            if (handler) handler({}, VelkChatException::ErrorMqttServerUnavailable);
            return;
        }
        // The service answered but assigned no broker. Clearing _isActive makes TalkTo report
        // failure at once and UpdateInputStatus do nothing. The branch above leaves that flag
        // alone, since there the request itself failed or came back without a broker section.
        if (reply.mqtt.empty()) {
            self->_isActive = false;
            return DkvUtil::DoCallback(Mutes(), VelkChatException::ErrorMqttServerUnavailable, handler);
        }
        self->TryConnectMqttServer(std::make_shared<InitReply>(InitReply{reply}), handler);
    });
}

// Picks one of the offered brokers at random and connects to it. The list must not be empty, which
// Init checks before calling.
void ChatSdk::TryConnectMqttServer(std::shared_ptr<const InitReply> reply, InitHandler handler) {
    static std::mt19937 generator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const auto& servers = reply->reply.mqtt;
    // Both ends of the distribution are included, hence the minus one: three servers give an index
    // from 0 to 2. With an empty list the subtraction would wrap around to a huge index.
    const auto& chosen = servers[std::uniform_int_distribution<size_t>(0, servers.size() - 1)(generator)];
    const std::optional<BrokerAddress> address = ParseBrokerUri(chosen.url);
    if (!address) {
        return DkvUtil::DoCallback(std::vector<MuteMeEvent>(), VelkChatException::ErrorMqttServerUnavailable, handler);
    }
    DkvLogger::D(std::string(LogPrefix) + "start try to connect to server: " + chosen.url);
    const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance();
    if (!mqtt) return;
    const Handle<ChatSdk> self = this;
    mqtt->Init(address->host, address->port, _selfUid, _appId, [self, reply, handler](const ChatError& error) {
        if (!self) return;
        // The admin channel starts only after a successful connection, and before the caller's
        // handler is queued, so a handler that asks for a room id finds it already initialised.
        if (!error) self->_mqttAdminServer->Init(self->_selfUid, self->_appId);
        MainThreadCall::AddCall([self, reply, handler, error] {
            if (!self) return;
            if (error) return DkvUtil::DoCallback(std::vector<MuteMeEvent>(), error, handler);
            std::vector<MuteMeEvent> mutes;
            const int64_t now = ChatUtils::GetTimeStamp();
            for (const auto& entry : reply->reply.mute) {
                // The fields are filled by position, so their order has to match MuteMeEvent:
                // topic, who muted, until, created, cancelled.
                const MuteMeEvent mute{entry.topicId, entry.muteBy, entry.muteUntil, entry.createdAt, entry.cancelAt};
                // Cancelled and expired mutes are neither cached nor reported. The limit matches
                // IsMuteNow: a mute that ends exactly now is still kept.
                if (mute.cancelAt != 0 || mute.muteUntil < now) continue;
                mutes.push_back(mute);
                self->_cachedMuteMeDic[mute.topicId] = mute;
            }
            DkvUtil::DoCallback(std::move(mutes), std::nullopt, handler);
        });
    });
}

// Asks the service how many subscribers the room has, and subscribes only if there is a place
// left. The handler gets the topic id back in each outcome it hears of.
void ChatSdk::JoinRoom(const std::string& topicId, int32_t limit, RoomHandler handler) {
    IfInit([this, topicId, limit, handler] {
        if (topicId.empty()) return DkvUtil::DoCallback(topicId, VelkChatException::ErrorInvalidTopicId, handler);
        const Handle<ChatSdk> self = this;
        ChatApiClient_->GetTopicSubCount(
            {topicId, _appId}, [self, topicId, limit, handler](int32_t code, int32_t count) {
                if (!self || code != ChatErrorCode::Ok) return;
                // The count does not include the player who is about to join: with a limit of 50,
                // a room of 49 lets one more in and a room of 50 is full.
                if (count >= limit)
                    return DkvUtil::DoCallback(topicId, VelkChatException::ErrorRoomUserOverLimit, handler);
                const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance();
                if (!mqtt) return;
                mqtt->SubscribeTopic(topicId, false, true, [topicId, handler](const ChatError& error) {
                    DkvUtil::DoCallback(topicId, error, handler);
                });
            });
    });
}

// Lets the service choose a room whose name starts with the app id and the prefix. The limit goes
// along with the request, so no count is compared here. The handler gets the id of the chosen room
// on joining, but the prefix itself when that was empty.
void ChatSdk::JoinAutoAddRoom(const std::string& topicPrefix, int32_t limit, RoomHandler handler) {
    IfInit([this, topicPrefix, limit, handler] {
        if (topicPrefix.empty()) {
            return DkvUtil::DoCallback(topicPrefix, VelkChatException::ErrorInvalidTopicId, handler);
        }
        const Handle<ChatSdk> self = this;
        ChatApiClient_->FindAvailableTopic(
            {_appId + ":" + topicPrefix, _appId, limit},
            [self, handler](int32_t code, const ChatApiClient::FindPrefixRoomIdResp& room) {
                if (!self || code != ChatErrorCode::Ok) return;
                const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance();
                if (!mqtt) return;
                const std::string roomId = room.roomId;
                mqtt->SubscribeTopic(roomId, true, true, [roomId, handler](const ChatError& error) {
                    DkvUtil::DoCallback(roomId, error, handler);
                });
            });
    });
}

void ChatSdk::LeaveRoom(const std::string& topicId, ErrorHandler handler) {
    IfInit([topicId, handler] {
        if (topicId.empty()) return DkvUtil::DoCallback(VelkChatException::ErrorInvalidTopicId, handler);
        if (const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance()) mqtt->UnsubscribeTopic(topicId, handler);
    });
}

void ChatSdk::TalkTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published,
                     Action publishFailed, MqttMsg::Types::Type type) {
    // A chat that the service left without a broker sends nothing, and its sender hears that the line did not go.
    if (!_isActive) {
        if (publishFailed) publishFailed();
        return;
    }
    IfInit([this, topicId, content, sendAt, published, publishFailed, type] {
        MqttMsg message;
        message.set_type(type);
        message.set_content(content);
        message.set_sender(_selfUid);
        message.set_sendat(sendAt);
        message.set_messageuuid(ChatUtils::UUID());
        // Checked after the message is complete, because the local echo shows that same message.
        // The echo is raised through OnReceiveMessageEvent, so listeners handle it like a line
        // from the broker.
        if (IsMutedIn(topicId)) {
            // The player sees the line as sent; nobody else does.
            _chatMessageStore->InsertMessage({ChatUtils::UUID(), topicId, MqttMsg::Types::Chat, _selfUid, content,
                                              ChatUtils::GetTimeStamp() / 1000});
            const VelkChatMqttMsg local{topicId, message};
            const Handle<ChatSdk> self = this;
            DkvUtil::DoCallback([self, local] {
                if (self) self->OnReceiveMessageEvent(local, std::nullopt);
            });
            return;
        }
        if (const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance()) {
            mqtt->PublishMessage(topicId, message.SerializeAsString(), published, publishFailed);
        }
    });
}

// Tells the room that the player started or stopped typing. The message carries no content and no
// send time, and no callbacks are passed, so a lost notice goes unreported.
void ChatSdk::UpdateInputStatus(const std::string& topicId, InputFieldFocusStatus status) {
    if (!_isActive) return;
    IfInit([this, topicId, status] {
        MqttMsg message;
        message.set_type(status == InputFieldFocusStatus::Focusing ? MqttMsg::Types::InputStart
                                                                   : MqttMsg::Types::InputEnd);
        message.set_sender(_selfUid);
        message.set_messageuuid(ChatUtils::UUID());
        if (const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance()) {
            mqtt->PublishMessage(topicId, message.SerializeAsString());
        }
    });
}

void ChatSdk::GetUserCount(const std::string& topicId, CountHandler handler) {
    IfInit([this, topicId, handler] {
        ChatApiClient_->GetTopicSubCount({topicId, _appId}, [handler](int32_t code, int32_t count) {
            if (code == ChatErrorCode::Ok) DkvUtil::DoCallback(count, std::nullopt, handler);
        });
    });
}

void ChatSdk::GetUserList(const std::string& topicId, ListHandler handler) {
    IfInit([this, topicId, handler] {
        ChatApiClient_->GetTopicSubList(
            {topicId, _appId}, [handler](int32_t code, const std::vector<ChatApiClient::TopicSubResp>& members) {
                if (code != ChatErrorCode::Ok) return;
                std::vector<std::string> ids;
                for (const auto& member : members) ids.push_back(member.clientId);
                DkvUtil::DoCallback(std::move(ids), std::nullopt, handler);
            });
    });
}

// Decodes history payloads and stores them, returning false if one is unreadable. Decoding is
// finished before the first write, so a bad payload leaves the store untouched. Database errors
// are thrown, and the callers catch them. The batch stays open for LateUpdate to commit; reads
// before that already see the new rows.
bool ChatSdk::RecordHistory(const std::string& topicId, const std::vector<std::string>& payloads,
                            std::vector<VelkChatMqttMsg>* fresh) {
    std::vector<MqttMsg> messages;
    for (const std::string& payload : payloads) {
        const std::optional<std::string> bytes = wire::FromBase64(payload);
        MqttMsg message;
        if (!bytes || !message.ParseFromString(*bytes)) return false;
        messages.push_back(std::move(message));
    }
    _chatMessageStore->BeginBatch();
    for (const MqttMsg& message : messages) {
        // The lookup has to come before RecordMessage, or each line would be found and none would
        // count as new. Reads see the open batch, so repeats within one answer are caught too: for
        // ids A, B, A with B already stored, `fresh` receives A once.
        if (fresh && !_chatMessageStore->GetByUuid(message.messageuuid())) fresh->push_back({topicId, message});
        _chatMessageStore->RecordMessage(topicId, message);
    }
    return true;
}

void ChatSdk::ReportFromStore(const std::string& topicId, const std::vector<Utils::VelkChatMessage>& newestFirst,
                              const HistoryHandler& handler) {
    std::vector<VelkChatMqttMsg> messages;
    // The store returns the newest row first, while handlers get the oldest first: rows sent at
    // 30, 20 and 10 are reported as 10, 20, 30.
    for (auto row = newestFirst.rbegin(); row != newestFirst.rend(); ++row) {
        messages.push_back({row->TopicId, MessageOf(*row)});
    }
    DkvUtil::DoCallback(std::move(messages), std::nullopt, handler);
}

void ChatSdk::GetTalkHistory(const std::string& topicId, int64_t start, int64_t end, int32_t limit,
                             HistoryHandler handler) {
    IfInit([this, topicId, start, end, limit, handler] {
        const Handle<ChatSdk> self = this;
        ChatApiClient_->GetDateMessageList(
            {topicId, _appId, start, end, limit},
            [self, topicId, start, end, limit, handler](int32_t code,
                                                        const std::vector<ChatApiClient::TalkHistoryResp>& entries) {
                if (!self || code != ChatErrorCode::Ok) return;
                try {
                    std::vector<std::string> payloads;
                    for (const auto& entry : entries) payloads.push_back(entry.payload);
                    if (!self->RecordHistory(topicId, payloads)) return;
                    // The answer comes from the store and not from the entries just fetched, so it
                    // also holds lines that only this client has, and no id twice. The same time
                    // range and limit are applied again to that combined set.
                    self->ReportFromStore(
                        topicId, self->_chatMessageStore->GetMessageBetween(topicId, start, end, limit), handler);
                } catch (const std::exception& failure) {
                    DkvLogger::D(std::string(LogPrefix) + failure.what());
                }
            });
    });
}

// Serves a page counted from the newest line: startIndex 20 and endIndex 30 skip the 20 newest and
// return the 10 before them. With fromServer the same page is fetched and stored first; without it
// the store answers alone.
void ChatSdk::GetTalkHistory(const std::string& topicId, int32_t startIndex, int32_t endIndex, bool fromServer,
                             HistoryHandler handler) {
    IfInit([this, topicId, startIndex, endIndex, fromServer, handler] {
        const Handle<ChatSdk> self = this;
        // Uses self without testing it, so whoever calls it has to know that the object is alive.
        // The server path tests self just before.
        const auto answer = [self, topicId, startIndex, endIndex, handler] {
            try {
                self->ReportFromStore(topicId, self->_chatMessageStore->GetLatestMessage(topicId, startIndex, endIndex),
                                      handler);
            } catch (const std::exception& failure) {
                DkvLogger::D(std::string(LogPrefix) + failure.what());
            }
        };
        if (!fromServer) return answer();
        ChatApiClient_->GetRangeIndexMessageList(
            {topicId, _appId, startIndex, endIndex},
            [self, topicId, answer](int32_t code, const std::vector<ChatApiClient::TalkHistoryResp>& entries) {
                if (!self || code != ChatErrorCode::Ok) return;
                try {
                    std::vector<std::string> payloads;
                    for (const auto& entry : entries) payloads.push_back(entry.payload);
                    if (!self->RecordHistory(topicId, payloads)) return;
                } catch (const std::exception& failure) {
                    return DkvLogger::D(std::string(LogPrefix) + failure.what());
                }
                answer();
            });
    });
}

void ChatSdk::FindRoomIdByPrefix(const std::string& prefix, int32_t count, RoomCountHandler handler) {
    IfInit([this, prefix, count, handler] {
        ChatApiClient_->FindPrefixRoomId(
            {prefix, _appId, count},
            [handler](int32_t code, const std::vector<ChatApiClient::FindPrefixRoomIdResp>& rooms) {
                if (code != ChatErrorCode::Ok) return;
                OrderedMap<std::string, int32_t> found;
                for (const auto& room : rooms) found[room.roomId] = room.num;
                DkvUtil::DoCallback(std::move(found), std::nullopt, handler);
            });
    });
}

// Works out the room for the two clients, asks the service about the invitee and then sends the
// invitation. The handler gets the room id as soon as the invitation is handed over, without
// waiting for the other side to accept. Nothing here subscribes to the room.
void ChatSdk::CallClient(const std::string& clientId, CallHandler handler) {
    IfInit([this, clientId, handler] {
        const std::string roomId = _appId + ":" + ChatUtils::GenerateTopicId(_selfUid, clientId);
        const Handle<ChatSdk> self = this;
        ChatApiClient_->QueryClientOnline({_appId, {clientId}}, [self, clientId, roomId, handler](
                                                                    int32_t code,
                                                                    const ChatApiClient::QueryClientOnlineResp&) {
            if (!self || code != ChatErrorCode::Ok) return;
            ReqTopicInvite invitation;
            invitation.set_myclientid(self->_selfUid);
            invitation.set_inviteeclientid(clientId);
            invitation.set_topicid(roomId);
            // Only the chat server speaks on another client's admin topic: the invitation goes to it, and it
            // passes the offer on with the inviter's id that the broker has checked.
            if (const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance()) {
                mqtt->PublishToAdminServer("server/" + self->_selfUid, Packed(TopicInvite, self->_selfUid, invitation));
            }
            if (handler) handler(ChatErrorCode::Ok, roomId);
        });
    });
}

void ChatSdk::GetSimpleRoomId(const std::string& topicId, TextHandler handler) {
    IfInit([this, topicId, handler] {
        ChatMqttReq request;
        request.set_messageid(ChatUtils::UUID());
        request.set_clientid(_selfUid);
        request.set_action(GetSimpleId);
        ReqGetSimpleId payload;
        payload.set_originid(ChatUtils::GenerateTopicId(_selfUid, topicId));
        request.mutable_payload()->PackFrom(payload);
        _mqttAdminServer->RequestServer(request, [handler](const ChatMqttResp& response) {
            RespGetSimpleId reply;
            // UnpackTo fails if the response carries another message type, and the handler is then
            // not called.
            if (response.payload().UnpackTo(&reply) && handler) handler(reply.simpleid());
        });
    });
}

void ChatSdk::GetOriginRoomId(const std::string& simpleId, TextHandler handler) {
    IfInit([this, simpleId, handler] {
        ChatMqttReq request;
        request.set_messageid(ChatUtils::UUID());
        request.set_clientid(_selfUid);
        request.set_action(GetOriginId);
        ReqGetOriginId payload;
        payload.set_simpleid(simpleId);
        request.mutable_payload()->PackFrom(payload);
        const std::string own = _selfUid + ":";
        _mqttAdminServer->RequestServer(request, [handler, own](const ChatMqttResp& response) {
            RespGetOriginId reply;
            if (!response.payload().UnpackTo(&reply) || !handler) return;
            std::string origin = reply.originid();
            // Cuts the player's own id out, so that the other part remains. The search resumes at
            // the same position because erasing pulls the rest of the text to the left: with the
            // id "7", "7:7:9" becomes "7:9" and then "9".
            for (size_t at = origin.find(own); at != std::string::npos; at = origin.find(own, at)) {
                origin.erase(at, own.size());
            }
            handler(origin);
        });
    });
}

void ChatSdk::UpdateSensitiveFromFile(const std::filesystem::path& file) {}

// An action that comes before Init is dropped without any callback. Afterwards it is queued and
// not run inside the call, which is why the callers capture their arguments by value.
void ChatSdk::IfInit(Action action) {
    if (_isInit.load()) DkvUtil::DoCallback(std::move(action));
}

void ChatSdk::AddMuteMeCache(const MuteMeEvent& mute) {
    _cachedMuteMeDic[mute.topicId] = mute;
}

// Expired mutes may stay in the cache, since the time is compared at each question and no clean-up
// has to run.
bool ChatSdk::IsMutedIn(const std::string& topicId) const {
    const auto found = _cachedMuteMeDic.find(topicId);
    return found != _cachedMuteMeDic.end() && found->second.IsMuteNow();
}

// Keeps a live line in the history and passes it to the listeners. The payload is plain protobuf
// bytes here, unlike the Base64 text of the history service, and one that does not parse is
// dropped.
void ChatSdk::OnReceiveMessage(const std::string& topic, const std::string& payload) {
    VelkChatMqttMsg received{topic, {}};
    if (!received.mqttMsg.ParseFromString(payload)) return;
    // The listener is registered in Init before the store is made, so the store can still be
    // missing here. The line is shown in that case too.
    if (_chatMessageStore) {
        try {
            // A busy room brings many lines a frame: they reach the file together, at the end of the frame.
            _chatMessageStore->BeginBatch();
            _chatMessageStore->RecordMessage(topic, received.mqttMsg);
        } catch (const std::exception& failure) {
            // A line that cannot be kept is only missing from the history.
            DkvLogger::D(std::string(LogPrefix) + failure.what());
        }
    }
    // The line is moved to the queue, not copied.
    const Handle<ChatSdk> self = this;
    // This has to follow the storing above, because the move empties `received`.
    DkvUtil::DoCallback([self, received = std::move(received)] {
        if (self) self->OnReceiveMessageEvent(received, std::nullopt);
    });
}

void ChatSdk::CatchUpRooms(const std::vector<std::string>& rooms) {
    // Lines sent while this client was away are only in the service's history: take the latest of each room again,
    // and raise those that the store did not have, so that none is lost and none shows twice.
    for (const std::string& topicId : rooms) {
        const Handle<ChatSdk> self = this;
        ChatApiClient_->GetRangeIndexMessageList(
            {topicId, _appId, 0, kCatchUpLines},
            [self, topicId](int32_t code, const std::vector<ChatApiClient::TalkHistoryResp>& entries) {
                if (!self || code != ChatErrorCode::Ok) return;
                std::vector<std::string> payloads;
                for (const auto& entry : entries) payloads.push_back(entry.payload);
                std::vector<VelkChatMqttMsg> fresh;
                try {
                    if (!self->RecordHistory(topicId, payloads, &fresh)) return;
                } catch (const std::exception& failure) {
                    return DkvLogger::D(std::string(LogPrefix) + failure.what());
                }
                for (const VelkChatMqttMsg& message : fresh) {
                    // Each line gets its own queued call with its own copy, since `fresh` is gone
                    // by the time the calls run. They are queued in the order in which the service
                    // listed them.
                    DkvUtil::DoCallback([self, message] {
                        if (self) self->OnReceiveMessageEvent(message, std::nullopt);
                    });
                }
            });
    }
}

void ChatSdk::OnClientCallMe(const std::string& clientId, const std::string& topicId) {
    const Handle<ChatSdk> self = this;
    // The topic comes first here, the reverse of the parameter order. Both are strings, so a swap
    // would compile unnoticed.
    const CallMeEvent offer{topicId, clientId};
    DkvUtil::DoCallback([self, offer] {
        if (self) self->OnCallMeEvent(offer, std::nullopt);
    });
}

void ChatSdk::OnAdminMuteMe(const NotifyMuteMe& notice) {
    Log::Warning("dkv：{0}", notice.ShortDebugString());
    // A notice with a cancel time lifts the mute: the room's entry goes and no event is raised.
    // Otherwise the notice replaces what was cached for that room, so a newer end time wins over
    // the old one.
    if (notice.cancelat() != 0) {
        _cachedMuteMeDic.erase(notice.topicid());
        return;
    }
    const MuteMeEvent mute{notice.topicid(), notice.muteby(), notice.muteuntil(), notice.createdat(),
                           notice.cancelat()};
    const Handle<ChatSdk> self = this;
    DkvUtil::DoCallback([self, mute] {
        if (self) self->OnMuteMeEvent(mute, std::nullopt);
    });
    _cachedMuteMeDic[mute.topicId] = mute;
}

// Makes sure a word list exists, sends its MD5 to the service and overwrites the file if the
// answer brings a new list.
void ChatSdk::InitSensitiveWord() {
    const std::filesystem::path file = Engine::Current().DataFolder() / kSensitiveFile;
    // Has to happen before the hash is taken. The stream is a temporary that closes at the end of
    // its statement, so the file is completely written when GetDataMD5 reads it.
    if (!std::filesystem::exists(file)) {
        std::ofstream(file, std::ios::binary) << Assets::ReadFile(kBuiltInSensitiveWords).value_or("");
    }
    ChatApiClient_->UpdateSensitive({ChatUtils::GetDataMD5(file)},
                                    [file](int32_t, const ChatApiClient::UpdateSensitiveResp& reply) {
                                        // An answer that is empty or only white space means that
                                        // the present file stays; all_of is true for an empty
                                        // range, so both cases end here. The unsigned char matters
                                        // because std::isspace is undefined for negative values.
                                        if (std::all_of(reply.newContent.begin(), reply.newContent.end(),
                                                        [](unsigned char c) { return std::isspace(c); })) {
                                            return;
                                        }
                                        const std::optional<std::string> words = wire::FromBase64(reply.newContent);
                                        // Decoding has to succeed before the stream is opened, as
                                        // opening with trunc already empties the file.
                                        if (!words) return;
                                        DkvLogger::D("get new sensitive filter from server");
                                        std::ofstream(file, std::ios::binary | std::ios::trunc) << *words;
                                    });
}

// Closes the batch that OnReceiveMessage or RecordHistory opened, so the lines gathered since the
// last call reach the file together. Before the first Init there is no store, and without an open
// batch the commit does nothing.
void ChatSdk::LateUpdate() {
    if (!_chatMessageStore) return;
    try {
        _chatMessageStore->CommitBatch();
    } catch (const std::exception& failure) {
        // The frame's lines are only missing from the history.
        DkvLogger::D(std::string(LogPrefix) + failure.what());
    }
}

void ChatSdk::OnDisable() {
    DkvLogger::D("chat sdk closed!");
    // Closing also commits an open batch, so lines that came in after the last LateUpdate are
    // still kept.
    if (_chatMessageStore) _chatMessageStore->Close();
}

}  // namespace VelkChat

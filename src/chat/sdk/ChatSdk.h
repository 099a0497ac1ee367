#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/sdk/AwsLambdaUrl.h"
#include "chat/sdk/ChatEvent.h"
#include "chat/sdk/Singleton.h"
#include "chat/sdk/VelkChatException.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace VelkChat {

class ChatApiClient;
class MqttAdminServer;
namespace Utils {
class ChatMessageStore;
struct VelkChatMessage;
}  // namespace Utils

/// A room line with the room it belongs to.
struct VelkChatMqttMsg {
    std::string topicId;
    MqttMsg mqttMsg;
};

/// Another client offers this one a room.
struct CallMeEvent {
    std::string topicId;
    std::string clientId;
};

/// A mute of this client in one room. Times are the device's UTC milliseconds.
struct MuteMeEvent {
    std::string topicId;
    std::string muteBy;
    int64_t muteUntil = 0;
    int64_t muteSince = 0;
    /// 0 while the mute stands.
    int64_t cancelAt = 0;

    bool IsMuteNow() const;
};

struct ChatUser {
    std::string clientId;
};

enum class InputFieldFocusStatus { Focusing = 0, LoseFocus = 1 };

/// The one entry of the chat: it starts the chat for a player over the chat service, joins and leaves rooms on the
/// broker, sends lines and typing notices, and answers history from the local store. Called on the main thread;
/// every answer comes through the main-thread queue, after the call that asked, unless its operation says "directly".
/// Before the first Init nothing runs and nothing answers.
class ChatSdk final : public Utils::Singleton<ChatSdk> {
public:
    using InitHandler = std::function<void(const std::vector<MuteMeEvent>&, const ChatError&)>;
    using RoomHandler = std::function<void(const std::string&, const ChatError&)>;
    using ErrorHandler = std::function<void(const ChatError&)>;
    using CountHandler = std::function<void(const int32_t&, const ChatError&)>;
    using ListHandler = std::function<void(const std::vector<std::string>&, const ChatError&)>;
    using HistoryHandler = std::function<void(const std::vector<VelkChatMqttMsg>&, const ChatError&)>;
    using RoomCountHandler = std::function<void(const OrderedMap<std::string, int32_t>&, const ChatError&)>;
    using CallHandler = std::function<void(int32_t, const std::string&)>;
    using TextHandler = std::function<void(const std::string&)>;
    using Action = std::function<void()>;

    static constexpr std::string_view LogPrefix = "【 ChatSdk 】: ";
    /// The lines of each room that a reconnection takes again from the service.
    static constexpr int32_t kCatchUpLines = 50;

    ChatSdk();
    ~ChatSdk() override;

    /// Starts the chat for the client: the set-up request, one broker of its reply and the client's admin topic. The
    /// handler gets the mutes in force. A later Init starts again, but keeps the store and the endpoints of the first.
    void Init(const std::string& chatDomain, const std::string& clientId, const std::string& appId,
              const AwsLambdaUrl& urls, InitHandler handler);
    /// Refuses a room that already holds `limit` members.
    void JoinRoom(const std::string& topicId, int32_t limit, RoomHandler handler);
    /// Joins a room with free places that the service picks among those of the prefix; the handler gets its id.
    void JoinAutoAddRoom(const std::string& topicPrefix, int32_t limit, RoomHandler handler);
    /// Answered directly by the broker client.
    void LeaveRoom(const std::string& topicId, ErrorHandler handler);
    /// While a mute holds in the room the line stays local and is reported as received; otherwise one of the two
    /// handlers is called directly: published, or failed when the room is not joined.
    void TalkTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published = {},
                Action publishFailed = {}, MqttMsg::Types::Type type = MqttMsg::Types::Chat);
    void UpdateInputStatus(const std::string& topicId, InputFieldFocusStatus status);
    void GetUserCount(const std::string& topicId, CountHandler handler);
    /// The members' client ids.
    void GetUserList(const std::string& topicId, ListHandler handler);
    /// Up to `limit` lines sent between the two times (seconds, both included), oldest first.
    void GetTalkHistory(const std::string& topicId, int64_t start, int64_t end, int32_t limit, HistoryHandler handler);
    /// The lines from the start index up to the end index counted from the newest, oldest first; from the service
    /// first when `fromServer`.
    void GetTalkHistory(const std::string& topicId, int32_t startIndex, int32_t endIndex, bool fromServer,
                        HistoryHandler handler);
    /// Rooms whose id starts with the prefix, each with its member count, as the service lists them.
    void FindRoomIdByPrefix(const std::string& prefix, int32_t count, RoomCountHandler handler);
    /// Offers the client the two-person room of the two; the handler gets (Ok, that room) directly.
    void CallClient(const std::string& clientId, CallHandler handler);
    /// The short id of the two-person room with the topic's client, directly.
    void GetSimpleRoomId(const std::string& topicId, TextHandler handler);
    /// The client id of the two-person room that has the short id, directly.
    void GetOriginRoomId(const std::string& simpleId, TextHandler handler);
    void UpdateSensitiveFromFile(const std::filesystem::path& file);
    bool CheckNetworkAvailable() const { return true; }
    /// Queues the action for the main thread once Init has been called; before that drops it.
    void IfInit(Action action);
    void AddMuteMeCache(const MuteMeEvent& mute);

    Utils::ChatEvent<const VelkChatMqttMsg&, const ChatError&> OnReceiveMessageEvent;
    Utils::ChatEvent<const CallMeEvent&, const ChatError&> OnCallMeEvent;
    Utils::ChatEvent<const MuteMeEvent&, const ChatError&> OnMuteMeEvent;

protected:
    /// Commits the lines that the frame brought to the history.
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct InitReply;

    void TryConnectMqttServer(std::shared_ptr<const InitReply> reply, InitHandler handler);
    void OnReceiveMessage(const std::string& topic, const std::string& payload);
    void OnClientCallMe(const std::string& clientId, const std::string& topicId);
    void OnAdminMuteMe(const NotifyMuteMe& notice);
    void InitSensitiveWord();
    bool IsMutedIn(const std::string& topicId) const;
    void ReportFromStore(const std::string& topicId, const std::vector<Utils::VelkChatMessage>& newestFirst,
                         const HistoryHandler& handler);
    /// Stores the lines of Base64 payloads, and lists in `fresh` those that the store did not have. False when one
    /// does not decode; then nothing is stored.
    bool RecordHistory(const std::string& topicId, const std::vector<std::string>& payloads,
                       std::vector<VelkChatMqttMsg>* fresh = nullptr);
    void CatchUpRooms(const std::vector<std::string>& rooms);

    std::string _selfUid;
    std::string _appId;
    std::string _chatDomain;
    bool _isActive = true;
    std::atomic<bool> _isInit = false;
    std::unique_ptr<ChatApiClient> ChatApiClient_;
    std::unique_ptr<Utils::ChatMessageStore> _chatMessageStore;
    std::map<std::string, MuteMeEvent> _cachedMuteMeDic;
    std::unique_ptr<MqttAdminServer> _mqttAdminServer;
    Utils::ChatEvent<const std::string&, const std::string&>::Id mMessageListener_{};
    Utils::ChatEvent<const std::string&, const std::string&>::Id mCallMeListener_{};
    Utils::ChatEvent<const NotifyMuteMe&>::Id mMuteMeListener_{};
    Utils::ChatEvent<const std::vector<std::string>&>::Id mResubscribedListener_{};
};

}  // namespace VelkChat

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/LruCache.h"
#include "chat/sdk/AwsLambdaUrl.h"
#include "chat/sdk/ChatApiClient.h"
#include "chat/sdk/ChatEvent.h"
#include "chat/sdk/ChatSdk.h"
#include "chat/sdk/Singleton.h"
#include "chat/sdk/VelkChatException.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace com::velkgames::chat::entity {
class AdminList;
class RespSimplePlayerInfo;
}  // namespace com::velkgames::chat::entity

using VelkChat::ChatError;
using VelkChat::VelkChatException;

/// Who sent a chat line, as a chat cell shows them.
struct SimpleUserInfo {
    std::string uuid;
    std::string nameStr;
    /// A row of the avatars.
    uint32_t iconIndex = 0;
    /// 0 male, 1 female, 2 not shown.
    uint32_t sexIndex = 0;
    /// The code of a flag.
    std::string country;
    bool isAdmin = false;
    /// 0 none, 1 silver, 2 gold, 3 super.
    int32_t monthCardIndex = 0;
};

struct RoomInfo {
    std::string topicId;
    /// Members now.
    int32_t currentNum = 0;
};

/// A line of a room with its sender's summary.
struct VantorMqttMsg {
    std::string topicId;
    SimpleUserInfo simpleUserInfo;
    MqttMsg mqttMsg;
    /// The lines that its bubble needs, as the chat window measured them before adding it; 0 until then.
    int32_t lineNum = 0;
};

/// Another player invites this one into a room.
struct VantorCallMeEvent {
    SimpleUserInfo simpleUserInfo;
    VelkChat::CallMeEvent callMeEvent;
};

struct VantorChatUtils {
    /// The device's Unix time in seconds, halves to the even second.
    static int64_t GetTimeStamp();
};

/// The game's two chat routes of its own: who the administrators are, and the players' summaries.
class VantorChatApiClient {
public:
    template <class T>
    using Handler = std::function<void(int32_t code, const T&)>;

    explicit VantorChatApiClient(std::string gmServerDomain) : _gmServerDomain(std::move(gmServerDomain)) {}

    void QueryAdminList(Handler<com::velkgames::chat::entity::AdminList> handler);
    /// In the order of the ids given.
    void GetPlayerSimpleInfo(const std::vector<std::string>& uuids,
                             Handler<com::velkgames::chat::entity::RespSimplePlayerInfo> handler);

private:
    std::string _gmServerDomain;
};

/// The summaries of the players whose lines are shown, fetched from the game's route at most once for each batch of
/// ids and kept for the 1000 used last. The game's administrators have a summary of their own, which asks nobody.
class SimpleUserInfoCache {
public:
    using MapHandler = std::function<void(const std::map<std::string, SimpleUserInfo>&, const ChatError&)>;
    using OneHandler = std::function<void(const SimpleUserInfo&, const ChatError&)>;

    static constexpr int32_t CacheSize = 1000;
    /// What a summary that is not known yet shows of the id.
    static constexpr size_t kStandByNameLength = 15;

    /// A summary for each distinct id; one that the route does not know gets the stand-by one, which is not kept, so
    /// that the next look-up asks again.
    void GetSimpleUserInfoByClientIds(std::vector<std::string> clientIds, MapHandler handler);
    void GetSimpleUserInfoByClientId(const std::string& clientId, OneHandler handler);
    void ResetCachedSimpleUserInfo();
    static SimpleUserInfo GetDefaultSimpleUserInfo(const std::string& clientId);
    /// The administrator's summary, if the id is one: its name is its place in the list.
    static std::optional<SimpleUserInfo> AdminInfo(const std::string& clientId);

    /// The game's administrators, by their client ids.
    static const std::array<std::string, 10> _gmList;

private:
    /// Asks the route for the ids that neither the cache nor the administrators' list knows, and answers with those
    /// and what is known already.
    void AskRoute(std::vector<std::string> left, std::map<std::string, SimpleUserInfo> result, MapHandler handler);

    std::unique_ptr<LruCache<std::string, SimpleUserInfo>> _userInfoCache =
        std::make_unique<LruCache<std::string, SimpleUserInfo>>(CacheSize);
};

/// The game's side of the chat library: rooms, lines and their history as the library has them, each line with its
/// sender's summary. It exists once, from its first use until the game quits, and starts the library only through
/// ReConnect, after Init. Main thread only, but for joining and leaving its events.
class VantorChatService final : public VelkChat::Utils::Singleton<VantorChatService> {
public:
    using RoomHandler = std::function<void(const std::string&, const ChatError&)>;
    using ErrorHandler = std::function<void(const ChatError&)>;
    using HistoryHandler = std::function<void(const std::vector<VantorMqttMsg>&, const ChatError&)>;
    using InitHandler = VelkChat::ChatSdk::InitHandler;
    using Action = std::function<void()>;
    using MessageEvent = VelkChat::Utils::ChatEvent<const VantorMqttMsg&, const ChatError&>;
    using CallMeEvent = VelkChat::Utils::ChatEvent<const VantorCallMeEvent&, const ChatError&>;
    using MuteMeEvent = VelkChat::Utils::ChatEvent<const VelkChat::MuteMeEvent&, const ChatError&>;

    /// The flag of administrators and of players whose summary is not known: the world's.
    static constexpr std::string_view kWorldCode = "WW";

    /// The chat service's end points, which ReConnect hands the library. The program sets them from the network
    /// settings.
    static inline PerRun<VelkChat::AwsLambdaUrl> ChatUrls;

    static inline PerRun<MessageEvent> OnReceiveMessageEvent;
    static inline PerRun<CallMeEvent> OnCallMeEvent;
    static inline PerRun<MuteMeEvent> OnMuteMeEvent;

    /// Once: the cache, the GM client and the library's events. Every call keeps the ids and the start handler for
    /// ReConnect.
    static void Init(const std::string& chatDomain, const std::string& gmDomain, const std::string& appId,
                     const std::string& clientId, InitHandler handler);
    /// Starts the library with what Init kept.
    static void ReConnect();
    /// The end points come with the settings here, so this takes nothing.
    static void InitAction(int32_t code, const VelkChat::AwsLambdaUrl& urls) {}
    static bool IsInit();
    static void DisConnect();
    static bool IsConnect();

    static void JoinRoom(const std::string& topicId, int32_t limit, RoomHandler handler);
    static void JoinAutoAddRoom(const std::string& topicPrefix, int32_t limit, RoomHandler handler);
    static void LeaveRoom(const std::string& topicId, ErrorHandler handler);
    /// `sendAt` in seconds.
    static void TalkTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published,
                       Action publishFailed, MqttMsg::Types::Type type = MqttMsg::Types::Chat);
    static void AnnouncementTo(const std::string& topicId, const std::string& content, int64_t sendAt, Action published,
                               Action publishFailed, MqttMsg::Types::Type type = MqttMsg::Types::Announcement);
    static void UpdateInputStatus(const std::string& topicId, VelkChat::InputFieldFocusStatus status);
    static void GetUserCount(const std::string& topicId, VelkChat::ChatSdk::CountHandler handler);
    static void GetUserListWithWithoutUserInfo(const std::string& topicId, VelkChat::ChatSdk::ListHandler handler);
    static void GetUserList(const std::string& topicId, SimpleUserInfoCache::MapHandler handler);
    static void GetSimpleRoomId(const std::string& topicId, RoomHandler handler);
    static void GetOriginRoomId(const std::string& simpleId, RoomHandler handler);
    /// Oldest first, times in seconds.
    static void GetTalkHistory(const std::string& topicId, int64_t start, int64_t end, int32_t limit,
                               HistoryHandler handler);
    static void GetTalkHistory(const std::string& topicId, int32_t startIndex, int32_t endIndex, bool fromServer,
                               HistoryHandler handler);
    static void FindRoomIdByPrefix(const std::string& prefix, int32_t count,
                                   std::function<void(const std::vector<RoomInfo>&, const ChatError&)> handler);
    static void GetChatAdminStatus(
        std::function<void(const std::vector<VelkChat::ChatApiClient::ClientOnlineInfo>&, const ChatError&)> handler);
    static void CallClient(const std::string& clientId, RoomHandler handler);
    static void ClearCachedSimpleUserInfo();

    /// The game's route client, made by the first Init.
    std::unique_ptr<VantorChatApiClient> APIClient;

private:
    void OnMessage(const VelkChat::VelkChatMqttMsg& message);
    void OnCallMe(const VelkChat::CallMeEvent& event);
    static void WithSummaries(const std::vector<VelkChat::VelkChatMqttMsg>& lines, HistoryHandler handler);

    std::string _gmServerDomain;
    bool _isInit = false;
    std::unique_ptr<SimpleUserInfoCache> _simpleUserInfoCache;
    std::string MyAppId;
    std::string MyUid;
    std::string MyDomain;
    InitHandler MyCallBack;
    using SdkMessageEvent = VelkChat::Utils::ChatEvent<const VelkChat::VelkChatMqttMsg&, const ChatError&>;
    using SdkCallMeEvent = VelkChat::Utils::ChatEvent<const VelkChat::CallMeEvent&, const ChatError&>;
    using SdkMuteMeEvent = VelkChat::Utils::ChatEvent<const VelkChat::MuteMeEvent&, const ChatError&>;
    SdkMessageEvent::Id mMessageListener_{};
    SdkCallMeEvent::Id mCallMeListener_{};
    SdkMuteMeEvent::Id mMuteMeListener_{};
};

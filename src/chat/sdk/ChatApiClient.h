/*
 * Declares the records that travel to and from the chat service and the client that sends them. A
 * caller fills a request record, passes it with a handler to the matching method, and gets the
 * reply record through that handler. The fields' names double as the JSON keys, so the records fix
 * the wire format as well as the C++ interface. The end points are set at construction and stay
 * the same for the client's life.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chat/sdk/AwsLambdaUrl.h"

namespace VelkChat {

/// The envelope of every reply of the chat service.
template <class T>
struct BaseResp {
    // 0 is none of the ChatErrorCode values, so an envelope that was never filled cannot pass for
    // Ok.
    int32_t code = 0;
    T data{};
};

/// The chat service's calls: one endpoint and one pair of request and reply records each, JSON on the wire. Every
/// call answers once with (code, data), data at its default unless the code is ChatErrorCode::Ok.
class ChatApiClient {
public:
    // The reply belongs to the call that delivers it and is gone once the handler returns, so a
    // handler that needs it later must copy it.
    template <class T>
    using Handler = std::function<void(int32_t, const T&)>;

    struct InitReq {
        std::string clientId;
        std::string appId;
    };
    struct InitResp {
        struct MqttServer {
            std::string url;
            std::string wsUrl;
            bool enable = false;
        };
        struct OfflineMessage {
            std::string topicId;
            int64_t startTime = 0;
            std::string inviterId;
        };
        struct MqttMute {
            std::string topicId;
            std::string clientId;
            std::string muteBy;
            int64_t muteUntil = 0;
            int64_t createdAt = 0;
            int64_t cancelAt = 0;
        };
        /// Absent when the reply had no list.
        bool hasMqtt = false;
        // Empty both when the reply had no list and when it had an empty one; hasMqtt tells the
        // two apart.
        std::vector<MqttServer> mqtt;
        // Stays empty when the reply has no such list or a null one, with no flag to tell that
        // from an empty list. The same holds for mute.
        std::vector<OfflineMessage> offlineMessage;
        std::vector<MqttMute> mute;
    };
    struct UpdateSensitiveReq {
        std::string md5;
    };
    struct UpdateSensitiveResp {
        std::string newContent;
    };
    struct TopicReq {
        std::string topic;
        std::string appId;
    };
    struct QueryDateMessageReq {
        std::string topic;
        std::string appId;
        int64_t start = 0;
        int64_t end = 0;
        int32_t limit = 0;
    };
    struct QueryRangeIndexMessageReq {
        std::string topic;
        std::string appId;
        int32_t start = 0;
        int32_t end = 0;
    };
    struct FindPrefixRoomIdReq {
        std::string topicPrefix;
        std::string appId;
        int32_t num = 0;
    };
    struct QueryClientOnlineReq {
        std::string appId;
        std::vector<std::string> client;
    };
    struct CallClientReq {
        std::string appId;
        std::string clientId;
        std::string inviterId;
        std::string topicId;
    };
    // Has no JSON conversion among the other requests, so it would need one before it could be
    // sent.
    struct DecideAutoAddRoomReq {
        std::string topic;
        int32_t max = 0;
    };
    struct TalkHistoryResp {
        std::string topic;
        std::string sender;
        int32_t qos = 0;
        int64_t created = 0;
        bool retain = false;
        int32_t id = 0;
        /// Base64 of an encoded MqttMsg.
        std::string payload;
    };
    struct TopicSubResp {
        std::string clientId;
        std::string topic;
        int32_t qos = 0;
        int64_t created = 0;
    };
    // Serves two calls: FindAvailableTopic answers with one of these, FindPrefixRoomId with a
    // list.
    struct FindPrefixRoomIdResp {
        std::string roomId;
        int32_t num = 0;
    };
    // Carries its own clientId, so an answer can be matched to the id asked about without relying
    // on the order of the list.
    struct ClientOnlineInfo {
        std::string clientId;
        bool online = false;
    };
    // The list sits under a "client" key here, whereas the replies made of TopicSubResp or
    // TalkHistoryResp are bare arrays.
    struct QueryClientOnlineResp {
        std::vector<ClientOnlineInfo> client;
    };
    // The service's configuration, which the library does not ask for.
    struct GetChatConfigReq {};
    struct MqttConfig {
        std::string url;
        bool enable = false;
    };
    struct GetChatConfigResp {
        std::vector<MqttConfig> emq;
    };
    struct GetHistoryResp {};
    struct TransportModels {};

    ChatApiClient(std::string chatServerDomain, AwsLambdaUrl urls);

    void Init(const InitReq& request, Handler<InitResp> handler);
    void UpdateSensitive(const UpdateSensitiveReq& request, Handler<UpdateSensitiveResp> handler);
    void GetRangeIndexMessageList(const QueryRangeIndexMessageReq& request,
                                  Handler<std::vector<TalkHistoryResp>> handler);
    void GetDateMessageList(const QueryDateMessageReq& request, Handler<std::vector<TalkHistoryResp>> handler);
    void GetTopicSubCount(const TopicReq& request, Handler<int32_t> handler);
    void GetTopicSubList(const TopicReq& request, Handler<std::vector<TopicSubResp>> handler);
    void FindAvailableTopic(const FindPrefixRoomIdReq& request, Handler<FindPrefixRoomIdResp> handler);
    void FindPrefixRoomId(const FindPrefixRoomIdReq& request, Handler<std::vector<FindPrefixRoomIdResp>> handler);
    void QueryClientOnline(const QueryClientOnlineReq& request, Handler<QueryClientOnlineResp> handler);
    void CallClient(const CallClientReq& request, Handler<bool> handler);
    /// Has no endpoint: sends nothing and never answers.
    void DecideAutoAddRoom(const DecideAutoAddRoomReq& request, Handler<std::string> handler) {}

    // The reference is good only as long as the client lives.
    const AwsLambdaUrl& Urls() const { return _awsLambdaUrl; }

private:
    std::string _chatServerDomain;
    AwsLambdaUrl _awsLambdaUrl;
};

}  // namespace VelkChat

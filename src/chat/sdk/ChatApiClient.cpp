/*
 * Turns each call of the chat service into one HTTP POST: the request record becomes a JSON body,
 * and the reply's JSON becomes the record that the handler gets. The public methods differ only in
 * the URL they take from the end points and in their record types; the template Post does the rest
 * for them. The macros ahead of it generate the JSON conversions that Post picks by type, so a
 * record needs one before a method can send or receive it.
 */
#include "chat/sdk/ChatApiClient.h"

#include <nlohmann/json.hpp>

#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/HttpUtil.h"

namespace VelkChat {

// A request's keys are its fields' names, in their order.
using Ordered = nlohmann::ordered_json;
// Generates to_json alone, since requests are never read back. The parameter names are fixed:
// NLOHMANN_JSON_TO expands to statements that use nlohmann_json_j and nlohmann_json_t.
#define CHAT_REQUEST(Type, ...)                                                  \
    inline void to_json(Ordered& nlohmann_json_j, const Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__)) \
    }

// The order of the names here is the order in the body: clientId comes before appId, where the
// default json type would sort appId first. A field left off its list is not sent, and renaming a
// field renames its key.
CHAT_REQUEST(ChatApiClient::InitReq, clientId, appId)
CHAT_REQUEST(ChatApiClient::UpdateSensitiveReq, md5)
CHAT_REQUEST(ChatApiClient::TopicReq, topic, appId)
CHAT_REQUEST(ChatApiClient::QueryDateMessageReq, topic, appId, start, end, limit)
CHAT_REQUEST(ChatApiClient::QueryRangeIndexMessageReq, topic, appId, start, end)
CHAT_REQUEST(ChatApiClient::FindPrefixRoomIdReq, topicPrefix, appId, num)
CHAT_REQUEST(ChatApiClient::QueryClientOnlineReq, appId, client)
CHAT_REQUEST(ChatApiClient::CallClientReq, appId, clientId, inviterId, topicId)
#undef CHAT_REQUEST

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::InitResp::MqttServer, url, wsUrl, enable)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::InitResp::OfflineMessage, topicId, startTime, inviterId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::InitResp::MqttMute, topicId, clientId, muteBy, muteUntil,
                                                createdAt, cancelAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::UpdateSensitiveResp, newContent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::TalkHistoryResp, topic, sender, qos, created, retain, id,
                                                payload)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::TopicSubResp, clientId, topic, qos, created)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::FindPrefixRoomIdResp, roomId, num)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::ClientOnlineInfo, clientId, online)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatApiClient::QueryClientOnlineResp, client)

void from_json(const nlohmann::json& json, ChatApiClient::InitResp& reply) {
    // Without this check a reply that is an array or a number would pass as an empty one, because
    // contains() is false for anything but an object.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the set-up reply is no object", &json);
    // A missing list and a null one count the same. The generated conversions would throw on the
    // null, which is why this one is written by hand. The contains() test must come first, as
    // operator[] on a const json needs the key to exist.
    reply.hasMqtt = json.contains("mqtt") && !json["mqtt"].is_null();
    if (reply.hasMqtt) json["mqtt"].get_to(reply.mqtt);
    if (json.contains("offlineMessage") && !json["offlineMessage"].is_null()) {
        json["offlineMessage"].get_to(reply.offlineMessage);
    }
    if (json.contains("mute") && !json["mute"].is_null()) json["mute"].get_to(reply.mute);
}

namespace {

/// Whether every number in the value is a whole one. No reply of the service holds a fraction, and a fraction or an
/// exponent beyond the integers would not convert to the reply's fields.
bool OnlyWholeNumbers(const nlohmann::json& value) {
    // The parser marks a number as floating by how it is written, so 5 passes while 5.0 and 1e3
    // are refused, and so is an integer too large for 64 bits.
    if (value.is_number_float()) return false;
    if (value.is_structured()) {
        // Walks an array's elements or an object's values, to any depth: {"a":[1,{"b":2.5}]} is
        // refused at its third level.
        for (const nlohmann::json& item : value) {
            if (!OnlyWholeNumbers(item)) return false;
        }
    }
    return true;
}

template <class Request, class Reply>
void Post(const std::string& url, const Request& request, ChatApiClient::Handler<Reply> handler) {
    const Handle<HttpUtil> http = HttpUtil::GetInstance();
    if (!http) return;
    Ordered body;
    to_json(body, request);
    http->HttpPost(
        url, body.dump(),
        [handler, url](int32_t code, const std::string* data) {
            // The code comes from HttpUtil's callback, not from the body. When there is no data,
            // the handler gets this code with a default reply.
            BaseResp<Reply> envelope{code};
            if (data) {
                const nlohmann::json reply = nlohmann::json::parse(*data);
                if (!OnlyWholeNumbers(reply)) {
                    DkvLogger::E(fmt::format("request path: {}, error: a number that is no whole one", url));
                    handler(ChatErrorCode::SerializationFailed, Reply());
                    return;
                }
                // The whole body is the reply, with no envelope around it, so a bare 37 is a
                // complete answer to GetTopicSubCount.
                envelope.data = reply.get<Reply>();
            }
            handler(envelope.code, envelope.data);
        },
        [handler](int32_t code) { handler(code, Reply()); });
}

}  // namespace

ChatApiClient::ChatApiClient(std::string chatServerDomain, AwsLambdaUrl urls)
    : _chatServerDomain(std::move(chatServerDomain)), _awsLambdaUrl(std::move(urls)) {}

void ChatApiClient::Init(const InitReq& request, Handler<InitResp> handler) {
    Post(_awsLambdaUrl.InitUrl, request, std::move(handler));
}

void ChatApiClient::UpdateSensitive(const UpdateSensitiveReq& request, Handler<UpdateSensitiveResp> handler) {
    Post(_awsLambdaUrl.SensitiveUrl, request, std::move(handler));
}

void ChatApiClient::GetRangeIndexMessageList(const QueryRangeIndexMessageReq& request,
                                             Handler<std::vector<TalkHistoryResp>> handler) {
    Post(_awsLambdaUrl.QueryRangeIndexMsgUrl, request, std::move(handler));
}

void ChatApiClient::GetDateMessageList(const QueryDateMessageReq& request,
                                       Handler<std::vector<TalkHistoryResp>> handler) {
    Post(_awsLambdaUrl.QueryDateMsgUrl, request, std::move(handler));
}

void ChatApiClient::GetTopicSubCount(const TopicReq& request, Handler<int32_t> handler) {
    Post(_awsLambdaUrl.TopicCountUrl, request, std::move(handler));
}

void ChatApiClient::GetTopicSubList(const TopicReq& request, Handler<std::vector<TopicSubResp>> handler) {
    Post(_awsLambdaUrl.TopicSubListUrl, request, std::move(handler));
}

// Sends the same request record as FindPrefixRoomId but reads one room from the reply, where that
// method reads an array of them.
void ChatApiClient::FindAvailableTopic(const FindPrefixRoomIdReq& request, Handler<FindPrefixRoomIdResp> handler) {
    Post(_awsLambdaUrl.FindAvailableTopicUrl, request, std::move(handler));
}

void ChatApiClient::FindPrefixRoomId(const FindPrefixRoomIdReq& request,
                                     Handler<std::vector<FindPrefixRoomIdResp>> handler) {
    Post(_awsLambdaUrl.FindTopicPrefixUrl, request, std::move(handler));
}

void ChatApiClient::QueryClientOnline(const QueryClientOnlineReq& request, Handler<QueryClientOnlineResp> handler) {
    Post(_awsLambdaUrl.QueryClientUrl, request, std::move(handler));
}

void ChatApiClient::CallClient(const CallClientReq& request, Handler<bool> handler) {
    Post(_awsLambdaUrl.TopicInviteUrl, request, std::move(handler));
}

}  // namespace VelkChat

#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "chat/sdk/ChatEvent.h"

class ChatMqttReq;
class ChatMqttResp;
class NotifyMuteMe;

namespace VelkChat {

/// One request of the admin channel that waits for its response.
class VelkMqttReqRecord {
public:
    virtual ~VelkMqttReqRecord() = default;
    virtual void OnResponse(const ChatMqttResp& response);

    std::chrono::system_clock::time_point sendTime;
    std::shared_ptr<const ChatMqttReq> request;
    Utils::ChatEvent<const ChatMqttResp&> Response;
};

/// A line of this client's that the broker refused: too long for the chat, or sent faster than the chat's pace.
struct LineRefusal {
    std::string topicId;
    bool tooLong = false;
    /// Until the broker takes the next line.
    int64_t waitMillis = 0;
};

/// The client's end of the admin channel: what arrives on its admin topic raises an invitation, a mute or a refused
/// line, or answers a request that it sent. Main thread only, but for joining the events.
class MqttAdminServer {
public:
    using ResponseHandler = std::function<void(const ChatMqttResp&)>;
    /// The words of a refusal, an unsuccessful `MuteClient` envelope whose mute lasts until the next line is taken.
    static constexpr std::string_view kLineTooLong = "line_too_long";
    static constexpr std::string_view kLineTooFast = "line_too_fast";

    MqttAdminServer();
    ~MqttAdminServer();

    void Init(const std::string& clientId, const std::string& appId);
    /// Sends the request to the chat server; the handler gets the response that carries its message id.
    void RequestServer(const ChatMqttReq& request, ResponseHandler handler);
    void OnReceiveRespEventFromServer(const std::string& topic, const std::string& payload);

    /// (inviting client, room)
    static inline Utils::ChatEvent<const std::string&, const std::string&> OnCallMeEvent;
    static inline Utils::ChatEvent<const NotifyMuteMe&> OnMuteMeEvent;
    static inline Utils::ChatEvent<const LineRefusal&> OnLineRefusedEvent;

private:
    std::map<std::string, std::shared_ptr<VelkMqttReqRecord>> _serverRequestDic;
    std::string _serverTopic;
    Utils::ChatEvent<const std::string&, const std::string&>::Id mAdminListener_{};
};

}  // namespace VelkChat

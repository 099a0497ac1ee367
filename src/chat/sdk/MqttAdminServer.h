#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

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

/// The client's end of the admin channel: what arrives on its admin topic raises an invitation or a mute, or answers
/// a request that it sent. Main thread only, but for joining the two events.
class MqttAdminServer {
public:
    using ResponseHandler = std::function<void(const ChatMqttResp&)>;

    MqttAdminServer();
    ~MqttAdminServer();

    void Init(const std::string& clientId, const std::string& appId);
    /// Sends the request to the chat server; the handler gets the response that carries its message id.
    void RequestServer(const ChatMqttReq& request, ResponseHandler handler);
    void OnReceiveRespEventFromServer(const std::string& topic, const std::string& payload);

    /// (inviting client, room)
    static inline Utils::ChatEvent<const std::string&, const std::string&> OnCallMeEvent;
    static inline Utils::ChatEvent<const NotifyMuteMe&> OnMuteMeEvent;

private:
    std::map<std::string, std::shared_ptr<VelkMqttReqRecord>> _serverRequestDic;
    std::string _serverTopic;
    Utils::ChatEvent<const std::string&, const std::string&>::Id mAdminListener_{};
};

}  // namespace VelkChat

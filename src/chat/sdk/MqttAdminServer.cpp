#include "chat/sdk/MqttAdminServer.h"

#include "protocol/chat/ChatMqttProto.pb.h"

namespace VelkChat {

void VelkMqttReqRecord::OnResponse(const ChatMqttResp& response) {
    if (Response.HasHandlers()) Response(response);
}

MqttAdminServer::MqttAdminServer() = default;
MqttAdminServer::~MqttAdminServer() = default;

void MqttAdminServer::Init(const std::string& clientId, const std::string& appId) {
    _serverTopic = "server/" + clientId;
    (void)mAdminListener_;
}

void MqttAdminServer::RequestServer(const ChatMqttReq& request, ResponseHandler handler) {}

void MqttAdminServer::OnReceiveRespEventFromServer(const std::string& topic, const std::string& payload) {}

}  // namespace VelkChat

/*
 * Sends requests to the chat server through VelkMqttClient and sorts what comes back on the
 * client's admin topic. Init must run first: it sets the topic that requests go out on and joins
 * the static event that delivers admin payloads. A request waits in the table under its message id
 * until the response with that id takes it out. Invitations, mutes and refused lines bypass the
 * table and raise static events.
 */
#include "chat/sdk/MqttAdminServer.h"

#include <algorithm>

#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/VelkMqttClient.h"
#include "net/wire/Base64.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace VelkChat {
namespace {

/// The envelope as its wire encoding, or as Base64 text of it.
std::optional<ChatMqttResp> DecodeEnvelope(const std::string& payload) {
    // ParseFromString clears the envelope first, so nothing of a failed raw parse is left in the
    // Base64 attempt.
    ChatMqttResp envelope;
    if (envelope.ParseFromString(payload)) return envelope;
    const std::optional<std::string> bytes = wire::FromBase64(payload);
    if (bytes && envelope.ParseFromString(*bytes)) return envelope;
    return std::nullopt;
}

}  // namespace

void VelkMqttReqRecord::OnResponse(const ChatMqttResp& response) {
    if (Response.HasHandlers()) Response(response);
}

MqttAdminServer::MqttAdminServer() = default;

MqttAdminServer::~MqttAdminServer() {
    // The event is static and outlives this object, while its listener holds `this`.
    VelkMqttClient::OnReceiveAdminServerRespEvent.Remove(mAdminListener_);
}

void MqttAdminServer::Init(const std::string& clientId, const std::string& appId) {
    _serverTopic = "server/" + clientId;
    VelkMqttClient::OnReceiveAdminServerRespEvent.Replace(
        mAdminListener_,
        [this](const std::string& topic, const std::string& payload) { OnReceiveRespEventFromServer(topic, payload); });
}

void MqttAdminServer::RequestServer(const ChatMqttReq& request, ResponseHandler handler) {
    const Handle<VelkMqttClient> mqtt = VelkMqttClient::GetInstance();
    if (!mqtt || _serverTopic.empty()) return;
    auto record = std::make_shared<VelkMqttReqRecord>();
    record->sendTime = std::chrono::system_clock::now();
    record->request = std::make_shared<ChatMqttReq>(request);
    if (handler) record->Response.Add(std::move(handler));
    // Stored before the publish so that the answer finds it. A message id used twice replaces the
    // waiting record, whose handler then hears nothing.
    _serverRequestDic[request.messageid()] = record;
    mqtt->PublishToAdminServer(_serverTopic, request.SerializeAsString());
}

void MqttAdminServer::OnReceiveRespEventFromServer(const std::string& topic, const std::string& payload) {
    try {
        const std::optional<ChatMqttResp> envelope = DecodeEnvelope(payload);
        if (!envelope) return;
        if (envelope->action() == CallMe) {
            NotifyCallMe notice;
            if (!envelope->payload().UnpackTo(&notice)) return;
            DkvLogger::D(std::string("【 ChatSdk 】: ") + " client: " + notice.clientid() +
                         " call me to topic: " + notice.topicid());
            if (OnCallMeEvent.HasHandlers()) OnCallMeEvent(notice.clientid(), notice.topicid());
        } else if (envelope->action() == MuteMe) {
            NotifyMuteMe notice;
            if (!envelope->payload().UnpackTo(&notice)) return;
            if (OnMuteMeEvent.HasHandlers()) OnMuteMeEvent(notice);
        } else if (envelope->action() == MuteClient && !envelope->success() &&
                   (envelope->msg() == kLineTooLong || envelope->msg() == kLineTooFast)) {
            NotifyMuteMe wait;
            if (!envelope->payload().UnpackTo(&wait)) return;
            // Both times come from the notice, so the local clock plays no part: created at 10000
            // and muted until 13000 gives 3000, and an end before the start gives 0.
            const LineRefusal refusal{wait.topicid(), envelope->msg() == kLineTooLong,
                                      std::max<int64_t>(0, wait.muteuntil() - wait.createdat())};
            if (OnLineRefusedEvent.HasHandlers()) OnLineRefusedEvent(refusal);
        } else {
            const auto found = _serverRequestDic.find(envelope->messageid());
            if (found == _serverRequestDic.end()) return;
            const std::shared_ptr<VelkMqttReqRecord> record = found->second;
            // Erased before the handler runs, so that the handler may itself send a request;
            // `record` keeps the entry alive meanwhile. A repeated response finds nothing and is
            // dropped.
            _serverRequestDic.erase(found);
            if (record) record->OnResponse(*envelope);
        }
        // NOLINTNEXTLINE(bugprone-empty-catch)
    } catch (const std::exception&) {
        // A notice that this client cannot use is no concern of the player's.
    }
}

}  // namespace VelkChat

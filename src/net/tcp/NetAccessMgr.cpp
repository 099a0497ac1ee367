/*
 * Takes a connection from Connect through Shaking to Complete and then watches it for silence.
 * ConnectToServer opens the link, the connect event sends the handshake built by LoginInfo, and an
 * accepted reply is acknowledged and starts the watch that OnUpdate checks. News of the link
 * arrives as events, so Init must have registered the listeners before a connection is opened;
 * frames arrive through HandleNetPacket. The handshake state decides how a lost link is reported:
 * as a failed handshake or as a broken heartbeat.
 */
#include "net/tcp/NetAccessMgr.h"

#include <nlohmann/json.hpp>

#include "engine/core/data/Register.h"
#include "net/NetSettings.h"
#include "net/link/NetConnector.h"
#include "net/log/D.h"
#include "net/tcp/LoginInfo.h"
#include "net/tcp/ServerHandShakeResponse.h"

namespace QN::Core {
namespace {

constexpr double kHeartBeatsMissed = 2;
constexpr double kGraceSeconds = 3;

void RaiseHandShakeFailed(const ServerHandShakeResponse& reply = ServerHandShakeResponse()) {
    EventMgr::I().SendEvent(EventType::HandleShakeFailed, reply);
}

}  // namespace

NetAccessMgr::NetAccessMgr() {
    _mConfigDict[NetServerType::Local] = {NetSettings::Current().host, NetSettings::Current().port};
}

void NetAccessMgr::Init() {
    const auto listen = [this](EventType type, void (NetAccessMgr::*handler)()) {
        // Registered under this object's address, with the event's arguments dropped, since the
        // handlers take none.
        EventMgr::I().RegisterEvent(type, [this, handler](const EventMgr::Arguments&) { (this->*handler)(); }, this);
    };
    listen(EventType::NetConnectSuccess, &NetAccessMgr::OnEventNetConnectSuccess);
    listen(EventType::NetConnectFailed, &NetAccessMgr::OnEventNetConnectFailed);
    listen(EventType::NetDisconnected, &NetAccessMgr::OnEventNetDisconnect);
}

void NetAccessMgr::Reset() {
    _checkHeartBeat = false;
    // This removes the listeners that Init registered too, so Init has to run again before the
    // next connection.
    EventMgr::I().Reset();
}

void NetAccessMgr::SetServerByType(NetServerType type) {
    const auto found = _mConfigDict.find(type);
    if (found == _mConfigDict.end()) return D::Error("[NetAccessMgr] no net config : {0}", EnumName(type));
    CurrServer = found->second;
}

void NetAccessMgr::ConnectToServer() {
    _checkHeartBeat = false;
    // Forgets the previous link's last sign of life, which would otherwise count as silence on the
    // new one.
    _heartBeatLastTimeStamp = kNever;
    // Set before connecting, because OnEventNetConnectFailed ignores a failure in any state but
    // Connect and Shaking.
    _mHandShakeState = HandShakeState::Connect;
    if (CurrServer) return NetConnector::I().Connect(CurrServer->Address, CurrServer->Port);

    D::Error("[NetAccessMgr] no server to connect to");
    // Not at once: a listener answers a failure by connecting again.
    NetConnector::I().RaiseLater(EventType::NetConnectFailed);
}

void NetAccessMgr::DisconnectServer() {
    NetConnector::I().Disconnect();
}

bool NetAccessMgr::IsConnected() const {
    return NetConnector::I().IsConnected();
}

void NetAccessMgr::OnUpdate() {
    if (!_checkHeartBeat || _heartBeatLastTimeStamp < 0) return;
    if (Time::RealNow() - _heartBeatLastTimeStamp < _heartBeatInterval) return;
    // Switched off before the event goes out, so one silence is reported once, and a listener that
    // reconnects finds the watch already stopped.
    _checkHeartBeat = false;
    EventMgr::I().SendEvent(EventType::NetHeartBeatBroken);
}

bool NetAccessMgr::HandleNetPacket(const NetPacket& packet) {
    if (packet.Type == NetPacket::TYPE_HEARTBEAT) OnRecvServerHeartBeat(packet);
    if (packet.Type == NetPacket::TYPE_HANDSHAKE) OnRecvServerHandShake(packet);
    // Frames of this layer end here. Any other frame also proves that the server is alive, so it
    // renews the time and goes on to the next layer.
    if (packet.IsAccessLayerPacket()) return true;
    UpdateHeartBeatTime();
    return false;
}

void NetAccessMgr::SendHandShakeReq() {
    _checkHeartBeat = false;
    _mHandShakeState = HandShakeState::Shaking;
    const std::optional<LoginInfo::Map> map = LoginInfo::I().GetLoginInfo();
    if (!map) return RaiseHandShakeFailed();
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw.
    std::string json = map->dump(-1, ' ', false, LoginInfo::Map::error_handler_t::replace);
    NetConnector::I().SendPacket(NetPacket::Of(NetPacket::TYPE_HANDSHAKE, std::move(json)));
}

void NetAccessMgr::OnRecvServerHandShake(const NetPacket& packet) {
    const ServerHandShakeResponse reply(packet.Body);
    if (reply.Code != ServerHandShakeResponse::kAccepted) return RaiseHandShakeFailed(reply);

    _mHandShakeState = HandShakeState::Complete;
    const int32_t heartBeat = reply.HeartBeat();
    if (heartBeat < 1) return D::Error("[NetAccessMgr] Server response parse heartbeat error");

    // Allows two missed beats and some grace: a heartbeat of 10 seconds gives 10 * 2 + 3 = 23
    // seconds of silence before the link counts as broken.
    _heartBeatInterval = heartBeat * kHeartBeatsMissed + kGraceSeconds;
    NetConnector::I().SendPacket(NetPacket::Of(NetPacket::TYPE_HANDSHAKE_ACK));
    // The watch and its time are set before the event, so its listeners already find
    // IsCheckHearBeat true and may send requests.
    _checkHeartBeat = true;
    UpdateHeartBeatTime();
    EventMgr::I().SendEvent(EventType::HandleShakeComplete, reply);
}

void NetAccessMgr::OnRecvServerHeartBeat(const NetPacket& packet) {
    UpdateHeartBeatTime();
    if (IsConnected()) NetConnector::I().SendPacket(NetPacket::Of(NetPacket::TYPE_HEARTBEAT));
    // Turns the watch on again if it had been stopped, now that the server has been heard.
    _checkHeartBeat = true;
    EventMgr::I().OnRecvEvent(EventType::HearBeat, ServerHandShakeResponse(packet.Body));
}

void NetAccessMgr::OnEventNetConnectFailed() {
    _checkHeartBeat = false;
    if (_mHandShakeState != HandShakeState::Connect && _mHandShakeState != HandShakeState::Shaking) return;
    // Cleared before the event, since a listener may connect again from inside it, and clearing
    // afterwards would wipe the new Connect state.
    _mHandShakeState = HandShakeState::None;
    RaiseHandShakeFailed();
}

void NetAccessMgr::OnEventNetDisconnect() {
    // A link lost in the middle of shaking is a failed handshake; one lost after Complete is
    // reported below like a silent server, so listeners handle both in the same way.
    if (_mHandShakeState == HandShakeState::Shaking) {
        _mHandShakeState = HandShakeState::None;
        return RaiseHandShakeFailed();
    }
    _checkHeartBeat = false;
    if (_mHandShakeState != HandShakeState::Complete) {
        return D::Error("[NetAccessMgr] unknown shake state {0}", EnumName(_mHandShakeState));
    }
    _mHandShakeState = HandShakeState::None;
    EventMgr::I().SendEvent(EventType::NetHeartBeatBroken);
}

}  // namespace QN::Core

REGISTER_ENUM(QN::Core::NetServerType, Local, GlobalTx, GlobalAws, GlobalHarmony, GlobalAws_iOS_Audit, Meridan);
REGISTER_ENUM(QN::Core::NetAccessMgr::HandShakeState, None, Connect, Shaking, Complete);

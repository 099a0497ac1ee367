/*
 * Builds protobuf requests from plain values, sends them through NetManager and hands the answers
 * to the caller's callback. A gated method passes a closure to WhenGateOpens, which runs it once
 * BackEndGate lets it through. Send then decodes the reply and splits the outcome: `use` gets a
 * reply that can be read, `failed` covers the rest. The closures hold copies, as a reply may come
 * after the calling method has returned. GetPlayerInfo and LogError go to NetManager directly,
 * without Send.
 */
#include "net/backend/BackEndRequests.h"

#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "net/http/NetManager.h"
#include "protocol/http/Draws.pb.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Startup.pb.h"
#include "protocol/http/Store.pb.h"

namespace {

enum class OnFailure { eShowTip, eShowNothing };

// The wait is started as a routine, so this may return before `send` has run; both closures must
// capture by value.
void WhenGateOpens(BackEnd::Action send, BackEnd::Action refused = {}) {
    if (BackEnd::CheckNetValidAndPopTip(false)) {
        BackEnd::GetInstance()->StartRoutine(BackEnd::CheckNetValidAndWait(std::move(send), std::move(refused)));
    }
}

template <class Reply>
std::optional<Reply> Decode(const NetResponse<>& response) {
    // ConvertForm's result is local, so the message is copied into the optional and can outlive
    // it. A reply that does not convert gives nullopt, which Send treats as a failure.
    const auto typed = NetResponse<Reply>::ConvertForm(response);
    return typed ? std::optional(*typed->data->protocolData()) : std::nullopt;
}

// Tells an envelope that was not sent from an empty one, as the plain accessor would give
// protobuf's default instance. The pointer leads into `reply` and must not outlive it.
template <class Reply>
const RespBase* EnvelopeOf(const Reply& reply) {
    return reply.has_response() ? &reply.response() : nullptr;
}

/// `use` gets the decoded reply, and says whether it was usable. If not, the failure is reported and `failed` runs.
template <class Reply, class Request>
void Send(const Request& request, SendType sendType, std::function<bool(const Reply&)> use, BackEnd::Action failed,
          OnFailure onFailure = OnFailure::eShowTip) {
    // Neither `use` nor `failed` is tested before it is called, so both must hold a function. The
    // request itself is not captured; later only its type is needed, for the name in the report.
    NetManager::SendInternal(MakeProtocol(request), sendType, [=](const NetResponse<>& response) {
        const auto reply = Decode<Reply>(response);
        // When `use` returns false, the report and `failed` follow. It must not have run the
        // caller's callback by then, or the caller would be answered twice.
        if (reply && use(*reply)) return;
        BackEnd::LogResponseFailStatus(response, Request::descriptor()->name(), onFailure == OnFailure::eShowTip);
        failed();
    });
}

/// The best name for a player who may not have logged in yet.
std::string UuidBeforeLogin() {
    NetHost& host = NetHost::Current();
    const std::string stored = host.StoredLoginUuid();
    return stored.empty() ? BackEnd::Md5Encrypt(host.GetConfig(NetHost::Config::eDeviceUuid), false) : stored;
}

void OnPlayerInfo(const NetResponse<>& response,
                  const std::function<void(bool, std::shared_ptr<PlayerInfo>)>& callback) {
    if (!response.IsSuccess()) {
        if (callback) callback(false, nullptr);
        return BackEnd::LogResponseFailStatus(response, ReqPlayerInfo::descriptor()->name(), true);
    }
    const auto reply = Decode<RespPlayerInfo>(response);
    if (!reply) return;
    // Done before the success test, so a refusal also brings its server time and sync version.
    BackEnd::OnResponse(EnvelopeOf(*reply));
    if (!reply->success()) return NetHost::Current().ShowErrorMsg(reply->response().msg());
    if (callback) callback(true, NetHost::Current().ProfileOf(*reply));
}

}  // namespace

void BackEndRequests::GetAssetBundleInfo(std::function<void(const Repeated<AssetBundleItem>*)> callback,
                                         std::function<void(const std::string&, uint32_t)> result) {
    ReqAssetbundles request;
    *request.mutable_request() = BackEnd::mReqBase();
    request.set_os(BackEnd::OS());
    request.set_assetversion(NetHost::Current().AssetVersion());
    // `callback` must be set, as it is called untested on both paths; `result` may be empty and
    // runs only after a reply that was read, following `callback`.
    const auto use = [=](const RespAssetbundles& reply) {
        callback(&reply.assetbundles());
        if (result) result(reply.asseturlprefix(), reply.jsonversion());
        return true;
    };
    Send<RespAssetbundles>(request, SendType::eUDP, use, [=] { callback(nullptr); }, OnFailure::eShowNothing);
}

void BackEndRequests::GetStopServerNotice(std::function<void(bool, const Notice*)> callback) {
    const auto use = [=](const RespStopServerNotice& reply) {
        BackEnd::OnResponse(reply.has_respbase() ? &reply.respbase() : nullptr);
        if (callback) callback(reply.has_notice(), reply.has_notice() ? &reply.notice() : nullptr);
        return true;
    };
    const auto failed = [=] {
        if (callback) callback(false, nullptr);
    };
    WhenGateOpens([=] {
        // Filled inside the gate's closure so that mReqBase is read once the wait for the login is
        // over, not when the method was called. The other gated requests that carry it do
        // likewise.
        ReqStopServerNotice request;
        *request.mutable_reqbase() = BackEnd::mReqBase();
        if (request.reqbase().uuid().empty()) request.mutable_reqbase()->set_uuid(UuidBeforeLogin());
        Send<RespStopServerNotice>(request, SendType::eUDP, use, failed);
    });
}

void BackEndRequests::GetPlayerInfo(std::string uuid, std::function<void(bool, std::shared_ptr<PlayerInfo>)> callback) {
    WhenGateOpens([=] {
        ReqPlayerInfo request;
        *request.mutable_request() = BackEnd::mReqBase();
        request.set_uuid(uuid);
        NetManager::SendInternal(MakeProtocol(request), SendType::eForceOnce,
                                 [=](const NetResponse<>& response) { OnPlayerInfo(response, callback); });
    });
}

void BackEndRequests::CommitPlayerInfo(int iconIndex, std::string name, int planeIndex, PilotType pilot, int sexIndex,
                                       std::string signature, std::function<void(bool)> callback) {
    const auto use = [=](const RespCommitPlayerInfo& reply) {
        BackEnd::OnResponse(EnvelopeOf(reply));
        if (callback) callback(reply.success());
        // True even when the server refuses: the caller has just been told so by success().
        // Returning false would run `failed` and call back a second time.
        return true;
    };
    const auto failed = [=] {
        if (callback) callback(false);
    };
    WhenGateOpens([=] {
        ReqCommitPlayerInfo request;
        *request.mutable_request() = BackEnd::mReqBase();
        request.set_iconindex(iconIndex);
        request.set_namestr(name);
        request.set_curplaneindex(planeIndex);
        // The enumerator's number goes over the wire, so renumbering PilotType changes what the
        // server is told.
        request.set_curpilotindex(static_cast<uint32_t>(pilot));
        request.set_sexindex(sexIndex);
        request.set_signstr(signature);
        Send<RespCommitPlayerInfo>(request, SendType::eUDP, use, failed);
    });
}

void BackEndRequests::SellInStore(int billingId, std::string payload, std::string saleKey, int64_t openedAtMillis,
                                  std::function<void(std::optional<std::string>)> callback) {
    const auto use = [=](const RespStoreSale& reply) {
        BackEnd::OnResponse(EnvelopeOf(reply));
        callback(reply.success() ? reply.order() : std::string());
        return true;
    };
    // Given to both Send and the gate, so a refusal before sending and a missing reply look the
    // same to the caller. Only one of them can run it, since a refused gate sends nothing.
    const auto failed = [=] { callback(std::nullopt); };
    WhenGateOpens(
        [=] {
            ReqStoreSale request;
            *request.mutable_request() = BackEnd::mReqBase();
            request.set_billingid(billingId);
            request.set_payload(payload);
            request.set_salekey(saleKey);
            request.set_openedat(openedAtMillis);
            // Each sale is asked once here: the store asks again by itself, with the same key, at the next start.
            Send<RespStoreSale>(request, SendType::eForceOnce, use, failed, OnFailure::eShowNothing);
        },
        failed);
}

void BackEndRequests::CheckPlayerName(std::string name, std::function<void(bool, bool, const std::string&)> callback) {
    const auto use = [=](const RespCheckPlayerName& reply) {
        if (callback) callback(reply.success(), reply.valid(), reply.namestr());
        return true;
    };
    const auto failed = [=] {
        if (callback) callback(false, false, {});
    };
    WhenGateOpens([=] {
        ReqCheckPlayerName request;
        *request.mutable_request() = BackEnd::mReqBase();
        request.set_namestr(name);
        Send<RespCheckPlayerName>(request, SendType::eForceOnce, use, failed);
    });
}

void BackEndRequests::GetChatTranslate(std::string content, std::string target, std::string source,
                                       TranslationCallback callback) {
    const auto use = [=](const RespTranslate& reply) {
        BackEnd::OnResponse(EnvelopeOf(reply));
        if (!reply.success()) {
            NetHost::Current().ShowErrorMsg(reply.response().msg());
        } else if (callback) {
            callback(true, reply.detectedsourcelanguage(), reply.translatedtext());
        }
        // A refusal has shown the server's text and left the callback alone; false now makes Send
        // run `failed`, which answers the caller once.
        return reply.success();
    };
    const auto failed = [=] {
        if (callback) callback(false, {}, {});
    };
    // Holds nothing from mReqBase, so it can be built before the login and copied into the
    // closure.
    ReqTranslate request;
    request.set_transstring(content);
    request.set_target(target);
    request.set_source(source);
    WhenGateOpens([=] { Send<RespTranslate>(request, SendType::eUDP, use, failed); }, failed);
}

void BackEndRequests::LogError(const std::string& uuid, const std::string& error) {
    // None is made while the engine shuts down, and nothing would leave by then.
    if (!HTTPSendClient::GetInstance()) return;
    NetHost& host = NetHost::Current();
    host.BringBackManager();
    // Filled without mReqBase and sent without the gate, so an error can be reported while nobody
    // is logged in; the caller supplies the uuid.
    ReqLogErr request;
    request.set_uuid(uuid);
    request.set_appid(host.GetConfig(NetHost::Config::eAppId));
    request.set_appversion(host.AppVersion());
    request.set_apiversion(BackEnd::API_VERSION);
    // The report's text ends with a backslash and the letter n, two characters that keep it on one line.
    request.set_error(error + "\\n");
    NetManager::SendInternal(MakeProtocol(request), SendType::eUDP, {});
}

void BackEndRequests::GetRedEnvelope(const std::string& number, RedEnvelopeCallback callback) {
    const auto use = [=](const RespGetRedEnvelope& reply) {
        // A refused claim answers 0, which is no status: the caller shows nothing and unlocks.
        const std::vector<RedEnvelopePlayerInfo> receivers(reply.playerinfo().begin(), reply.playerinfo().end());
        if (callback)
            callback(static_cast<int>(reply.success()), static_cast<int>(reply.diamond()), receivers,
                     reply.has_redenvelopinfo() ? &reply.redenvelopinfo() : nullptr);
        // Any status counts as handled, 0 included: for status 2 the caller gets 2 with the
        // receivers, and Send neither reports nor runs `failed`.
        return true;
    };
    const auto failed = [=] {
        if (callback) callback(0, 0, {}, nullptr);
    };
    WhenGateOpens(
        [=] {
            ReqGetRedEnvelope request;
            *request.mutable_request() = BackEnd::mReqBase();
            request.set_id(number);
            Send<RespGetRedEnvelope>(request, SendType::eUDP, use, failed, OnFailure::eShowNothing);
        },
        failed);
}

// The HTTP back end: a PUT whose body, and whose answer, are Base64 of AES-256-CBC of a message.

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backend/core/Accounts.h"
#include "backend/core/HttpSessions.h"
#include "backend/core/PlayerNames.h"
#include "backend/core/ServerKeys.h"
#include "backend/core/Service.h"
#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"
#include "backend/ledger/Avatars.h"
#include "backend/ledger/Ledger.h"
#include "backend/sales/StoreDesk.h"
#include "backend/store/Database.h"
#include "backend/world/RedEnvelopes.h"
#include "engine/core/base/Log.h"
#include "net/wire/Aes.h"
#include "protocol/http/Draws.pb.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Startup.pb.h"
#include "protocol/http/Store.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

using engine::Log;

void Answer(const HttpContext& context, httplib::Response& response, const google::protobuf::Message& reply) {
    const std::optional<std::string> body =
        wire::AesEncryptToBase64(reply.SerializeAsString(), context.keys.httpKey, context.keys.httpIv);
    response.set_content(body.value_or(""), "text/plain");
}

/// Answers an unreadable request with an empty message: every reply's `success`, where it has one, then reads false.
void Refuse(const HttpContext& context, httplib::Response& response) {
    const std::optional<std::string> body = wire::AesEncryptToBase64("", context.keys.httpKey, context.keys.httpIv);
    response.set_content(body.value_or(""), "text/plain");
}

/// Who sent a request: the account whose session ticket it carries, if it carries one.
struct Sender {
    std::optional<std::string> account;

    /// Whether the request may act for the player that it names.
    bool Owns(const std::string& uuid) const { return account && *account == uuid; }
};

template <class Req, class Resp>
void Route(HttpGate& server, const HttpContext& context, const char* path,
           Resp (*serve)(const HttpContext&, const Sender&, const Req&)) {
    server.Put(path, [context, serve](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> plain =
            wire::AesDecryptFromBase64(request.body, context.keys.httpKey, context.keys.httpIv);
        Req message;
        if (!plain || !message.ParseFromString(*plain)) {
            Log::Warning("The HTTP back end cannot read a request to {}", request.path);
            return Refuse(context, response);
        }
        try {
            const std::string authorization = request.get_header_value(HttpSessions::kHeader);
            const Sender sender{
                context.service.Locked([&](Database& db) { return HttpSessions::AccountOf(db, authorization); })};
            Answer(context, response, serve(context, sender, message));
        } catch (const std::exception& error) {
            Log::Error("The HTTP back end failed at {}: {}", request.path, error.what());
            Refuse(context, response);
        }
    });
}

RespAssetbundles Assetbundles(const HttpContext& context, const Sender&, const ReqAssetbundles&) {
    RespAssetbundles reply;
    std::ifstream stream(context.downloads / "Dependence.json");
    std::stringstream text;
    text << stream.rdbuf();
    const auto manifest = nlohmann::json::parse(text.str(), nullptr, false);
    if (!manifest.is_object()) return reply;

    const std::string prefix = context.root + "/assets/";
    reply.set_success(true);
    reply.set_asseturlprefix(prefix);
    if (manifest.contains("assetVersion")) {
        const auto& version = manifest["assetVersion"];
        if (version.is_number_unsigned()) reply.set_jsonversion(version.get<uint32_t>());
        if (version.is_string())
            reply.set_jsonversion(static_cast<uint32_t>(std::strtoul(version.get<std::string>().c_str(), nullptr, 10)));
    }
    if (manifest.contains("abVersions") && manifest["abVersions"].is_object()) {
        for (const auto& [name, version] : manifest["abVersions"].items()) {
            if (!version.is_string()) continue;
            AssetBundleItem& item = *reply.add_assetbundles();
            item.set_name(name);
            item.set_version(version.get<std::string>());
            item.set_url(prefix + name + "_" + version.get<std::string>() + ".abc");
        }
    }
    return reply;
}

RespStopServerNotice GetNotice(const HttpContext& context, const Sender&, const ReqStopServerNotice&) {
    RespStopServerNotice reply;
    const Service::StartUpNotice notice = context.service.GetStartUpNotice();
    Notice& told = *reply.mutable_notice();
    told.set_type(notice.type);
    told.set_msg(notice.message);
    reply.mutable_respbase()->set_timestamp(static_cast<uint64_t>(context.service.Now()));
    return reply;
}

/// What others see of the player: this card, never goods, only for the account of the sender's session, and only with
/// a plane and pilot that the player owns, and an avatar that the player may show.
RespCommitPlayerInfo SyncPlayerInfo(const HttpContext& context, const Sender& sender,
                                    const ReqCommitPlayerInfo& request) {
    RespCommitPlayerInfo reply;
    if (!request.namestr().empty() && !IsPlayerName(request.namestr())) return reply;
    const std::string& uuid = request.request().uuid();
    if (!sender.Owns(uuid)) {
        Log::Warning("The HTTP back end refuses a card for another player than the sender's");
        return reply;
    }
    const bool done = context.service.Locked([&](Database& db) {
        return db.InTransaction([&] {
            if (!Accounts::ByUuid(db, uuid)) return false;
            const Ledger ledger(db, uuid, context.service.Now());
            if (ledger.Balance(Holding::ePlane, request.curplaneindex()) == 0 ||
                ledger.Balance(Holding::ePilot, request.curpilotindex()) == 0) {
                return false;
            }
            PlaneTcp::Person record = Accounts::LoadRecord(db, uuid);
            // An avatar that the player may not show leaves the one shown before.
            if (MayShowAvatar(context.service.Tables(), ledger, request.iconindex())) {
                record.set_iconindex(request.iconindex());
            }
            if (!request.namestr().empty()) record.set_namestr(request.namestr());
            record.set_curplaneindex(request.curplaneindex());
            record.set_sexindex(request.sexindex());
            record.set_signstr(request.signstr().substr(0, kMostNameBytes * 2));
            record.set_curpilotindex(request.curpilotindex());
            Accounts::SaveRecord(db, uuid, record);
            return true;
        });
    });
    reply.set_success(done);
    return reply;
}

/// The pretend store's desk for a game whose server runs elsewhere: the sale's receipt, only for the account of the
/// sender's session, which must be one that the server knows.
RespStoreSale SellInStore(const HttpContext& context, const Sender& sender, const ReqStoreSale& request) {
    RespStoreSale reply;
    const std::string& uuid = request.request().uuid();
    if (!sender.Owns(uuid)) {
        Log::Warning("The store's desk refuses a sale to another account than the sender's");
        return reply;
    }
    if (!context.service.Locked([&](Database& db) { return Accounts::ByUuid(db, uuid).has_value(); })) return reply;
    const std::string order = backend::SellInStore(context.service, context.keys, uuid, request.billingid(),
                                                   request.payload(), request.salekey(), request.openedat());
    reply.set_success(!order.empty());
    reply.set_order(order);
    return reply;
}

/// A share of a red envelope of the chat, for the account of the sender's session, under the name of its record.
RespGetRedEnvelope GetRedEnvelope(const HttpContext& context, const Sender& sender, const ReqGetRedEnvelope& request) {
    RespGetRedEnvelope reply;
    const std::string& uuid = request.request().uuid();
    if (!sender.Owns(uuid)) {
        Log::Warning("The red envelopes refuse a claim for another account than the sender's");
        return reply;
    }
    const std::optional<RedEnvelopes::Outcome> outcome = context.service.Locked([&](Database& db) {
        return db.InTransaction([&]() -> std::optional<RedEnvelopes::Outcome> {
            const std::optional<Account> account = Accounts::ByUuid(db, uuid);
            if (!account) return std::nullopt;
            const int64_t now = context.service.Now();
            Ledger ledger(db, uuid, now);
            const PlaneTcp::Person record = Accounts::LoadRecord(db, uuid);
            const bool played = RedEnvelopes::HasPlayed(account->registeredMillis, record.stage().chapter(), now);
            return RedEnvelopes::Claim(db, ledger, request.id(), record.namestr(), now, played);
        });
    });
    if (!outcome) return reply;
    reply.set_success(static_cast<uint32_t>(outcome->status));
    reply.set_diamond(static_cast<uint32_t>(outcome->diamond));
    for (const RedEnvelopes::Receiver& receiver : outcome->receivers) {
        RedEnvelopePlayerInfo& info = *reply.add_playerinfo();
        info.set_namestr(receiver.name);
        info.set_diamond(static_cast<uint32_t>(receiver.diamond));
        info.set_uuid(receiver.uuid);
    }
    RedEnvelopeInfo& envelope = *reply.mutable_redenvelopinfo();
    envelope.set_total(static_cast<uint32_t>(outcome->total));
    envelope.set_length(static_cast<uint32_t>(outcome->length));
    envelope.set_draw(static_cast<uint32_t>(outcome->draw));
    return reply;
}

RespCheckPlayerName VerifyNameValid(const HttpContext&, const Sender&, const ReqCheckPlayerName& request) {
    RespCheckPlayerName reply;
    reply.set_success(true);
    reply.set_valid(IsPlayerName(request.namestr()));
    reply.set_namestr(request.namestr());
    return reply;
}

/// There is no translator here: the chat shows the text as it was written.
RespTranslate Translate(const HttpContext&, const Sender&, const ReqTranslate&) {
    return {};
}

RespCommitPlayerInfo ErrorLog(const HttpContext&, const Sender&, const ReqLogErr& request) {
    // The report may hold the player's data: only its size goes to the log.
    Log::Info("A client reports an error of {} bytes", request.error().size());
    RespCommitPlayerInfo reply;
    reply.set_success(true);
    return reply;
}

}  // namespace

void AddBackEndRoutes(HttpGate& server, const HttpContext& context) {
    Route(server, context, "/user/assetbundle", &Assetbundles);
    Route(server, context, "/index/getNotice", &GetNotice);
    Route(server, context, "/user/syncPlayerInfo", &SyncPlayerInfo);
    Route(server, context, "/index/verifyNameValid", &VerifyNameValid);
    // The pretend store sells anything for nothing: a server for many clients has its desk only when asked for it, and
    // else refuses every sale as it refuses what it does not serve.
    if (context.storeDesk) Route(server, context, "/store/sell", &SellInStore);
    Route(server, context, "/translate/call", &Translate);
    Route(server, context, "/Redenvelope/get", &GetRedEnvelope);
    Route(server, context, "/archive/errorLog", &ErrorLog);
    // What is not served yet reads as a refusal, never as an empty success.
    server.Put(R"(/.*)",
               [context](const httplib::Request&, httplib::Response& response) { Refuse(context, response); });
}

}  // namespace backend

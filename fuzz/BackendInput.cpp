// What a client can send the game server. A handshake, sealed as a client seals it, opens to the secrets that went in;
// one that is not sealed is refused. A run of requests from a device is served or refused, each in its own
// transaction, with no holding ever below zero.

#include <nlohmann/json.hpp>

#include "backend/core/GameTables.h"
#include "backend/core/Service.h"
#include "backend/store/Database.h"
#include "backend/store/Schema.h"
#include "engine/platform/Folders.h"
#include "fuzz/Fuzz.h"
#include "net/wire/Base64.h"
#include "net/wire/HandshakeSignature.h"
#include "net/wire/RsaKey.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"
#include "protocol/Envelope.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kNow = 1'772'452'800'000;

const wire::RsaKey& Key() {
    static const wire::RsaKey key = wire::RsaKey::Generate(1024);
    return key;
}

const std::shared_ptr<const DataSets>& Tables() {
    static const std::shared_ptr<const DataSets> tables = backend::LoadGameTables(engine::BuiltInAssetFolder());
    return tables;
}

/// Reads the input from its start.
struct Reader {
    std::string_view rest;

    bool Empty() const { return rest.empty(); }
    uint32_t Number(size_t bytes) {
        uint32_t number = 0;
        for (size_t i = 0; i < bytes && !rest.empty(); ++i, rest.remove_prefix(1)) {
            number |= static_cast<uint32_t>(static_cast<uint8_t>(rest.front())) << (8 * i);
        }
        return number;
    }
    std::string_view Bytes(size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }
};

std::string Enciphered(const Json& value, const std::string& key) {
    return wire::ToBase64(wire::XxteaEncrypt(wire::ScalarText(value), key));
}

/// As a client sends it: the session key under the server's key, the token and the values of "info" under the
/// session key, and the signature over the plain values. Nothing for a map that has not the entries to seal.
std::optional<std::string> Sealed(Json map) {
    if (!map.is_object() || !map.contains("session") || !map["session"].is_string() || !map.contains("token")) {
        return std::nullopt;
    }
    map.erase("timestamp");
    const std::string session = map["session"].get<std::string>();
    // The client signs the key in Base64, before wrapping it.
    map["session"] = wire::ToBase64(session);
    map["token"] = wire::ScalarText(map["token"]);
    if (map.contains("info") && map["info"].is_object()) {
        for (auto& entry : map["info"].items()) entry.value() = wire::ScalarText(entry.value());
    }
    const std::string signature = wire::SignHandshake(map);

    map["session"] = wire::ToBase64(Key().Encrypt(session));
    map["token"] = Enciphered(map["token"], session);
    if (map.contains("info") && map["info"].is_object()) {
        for (auto& entry : map["info"].items()) {
            if (entry.key() != "info_type") entry.value() = Enciphered(entry.value(), session);
        }
    }
    map["timestamp"] = signature;
    return map.dump();
}

void Handshake(std::string_view text) {
    const Json map = Json::parse(text, nullptr, false);
    wire::OpenHandshake(text, Key());
    const std::optional<std::string> sealed = Sealed(map);
    if (!sealed) return;
    const std::string session = map["session"].get<std::string>();
    // RSA with this padding carries no more than the key's size less eleven bytes, and an empty key is refused.
    if (session.empty() || session.size() > 1024 / 8 - 11) return;
    const std::optional<wire::HandshakeSecrets> secrets = wire::OpenHandshake(*sealed, Key());
    if (!secrets) Fail("a sealed handshake did not open");
    if (secrets->sessionKey != session || secrets->token != wire::ScalarText(map["token"])) {
        Fail("a handshake opened to other secrets");
    }
}

void Requests(Reader& input) {
    backend::Database db(":memory:");
    backend::CreateSchema(db);
    backend::Service service(db, Tables(), [] { return kNow; });
    while (!input.Empty()) {
        const std::string device = "device-" + std::to_string(input.Number(1) % 2);
        const uint32_t handler = input.Number(2);
        const std::string_view payload = input.Bytes(input.Number(2));
        service.Serve(device, handler, payload);
    }
    if (db.QueryInt("SELECT count(*) FROM holdings WHERE amount < 0").value_or(0) > 0) {
        Fail("a holding went below zero");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader input{{reinterpret_cast<const char*>(data), size}};
    if (input.Number(1) % 2 == 0) {
        Handshake(input.rest);
    } else {
        Requests(input);
    }
    return 0;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    Json handshake = {{"lang", "en"},
                      {"model", "Desktop"},
                      {"session", "Ab3dE6gH9k"},
                      {"token", "5d6f-0b1e"},
                      {"handshake_type", 0},
                      {"jsonVersion", "slg13"},
                      {"timeZoneOffes", "0"},
                      {"info", {{"info_type", 1}, {"channel", "desk"}}}};
    seeds.push_back('\0' + handshake.dump());

    // Each request that the server knows, sent by a device that has logged in, as the client's first one does.
    const auto request = [](uint32_t handler, uint8_t device, const std::string& uuid) {
        const auto* type = QN::Core::ProtosMgr::Handler2ReqTypeByEnum(handler);
        if (!type) return std::string();
        const std::unique_ptr<google::protobuf::Message> message = QN::Core::ProtosMgr::Create(*type);
        PlaneTcp::ReqBase envelope;
        envelope.set_uuid(uuid);
        // A request without an envelope goes as it is.
        if (QN::Core::FindEnvelopeField(*message->GetDescriptor(), *PlaneTcp::ReqBase::descriptor())) {
            QN::Core::SetEnvelope(*message, envelope);
        }
        const std::string payload = message->SerializeAsString();
        std::string bytes{static_cast<char>(device), static_cast<char>(handler), static_cast<char>(handler >> 8),
                          static_cast<char>(payload.size()), static_cast<char>(payload.size() >> 8)};
        return bytes + payload;
    };
    const std::string login = request(PlaneTcp::Login, 0, "");
    for (int handler = 1; handler < 1 << 16; ++handler) {
        if (!PlaneTcp::ReqType_IsValid(handler) || handler == PlaneTcp::Login) continue;
        const std::string asked = request(handler, 0, "");
        if (!asked.empty()) seeds.push_back('\1' + login + asked);
    }
    // The duels and the home bases go between two players: both log in, then each sends every request of the mode in
    // turn, so that a raid finds a base laid out and a duel a room to join.
    const auto between = [&](int from, int to, std::initializer_list<int> also = {}) {
        std::string run = '\1' + login + request(PlaneTcp::Login, 1, "");
        for (uint8_t device = 0; device < 2; ++device) {
            for (int handler = from; handler <= to; ++handler) {
                if (PlaneTcp::ReqType_IsValid(handler)) run += request(handler, device, "");
            }
            for (const int handler : also) run += request(handler, device, "");
        }
        seeds.push_back(run);
    };
    between(PlaneTcp::CreatePvpRoom, PlaneTcp::PvpEndGet, {PlaneTcp::ClaimPvpRankReward, PlaneTcp::ClaimPvpPassReward});
    between(PlaneTcp::HomelandSetPlatform, PlaneTcp::HomelandSetSkillItem);
    return seeds;
}

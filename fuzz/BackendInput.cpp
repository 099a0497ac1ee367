// What a client can send the game server. A handshake, sealed as a client seals it, opens to the secrets that went in;
// one that is not sealed is refused. A run of requests from a device is served or refused, each in its own
// transaction, with no holding ever below zero. Every event of the calendar runs, and the accounts are named in the
// order that they are made, so that a run's requests can name their own account.

#include <nlohmann/json.hpp>

#include "backend/calendar/Calendar.h"
#include "backend/chat/ChatRooms.h"
#include "backend/chat/ChatService.h"
#include "backend/core/Accounts.h"
#include "backend/core/GameTables.h"
#include "backend/core/HttpSessions.h"
#include "backend/core/Service.h"
#include "backend/http/HttpRoutes.h"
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
#include "protocol/chat/ChatMqttProto.pb.h"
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

/// The calendar of the game's content, with every row running at once.
const std::shared_ptr<const backend::Calendar>& Events() {
    static const std::shared_ptr<const backend::Calendar> calendar = [] {
        std::shared_ptr<backend::Calendar> loaded = backend::Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
        for (const auto& row : loaded->Rows()) loaded->StartNow(row->name, kNow);
        return loaded;
    }();
    return calendar;
}

/// The uuid of the account that the nth device to log in gets, from 1.
std::string PlayerUuid(int number) {
    return "player-" + std::to_string(number);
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
    // RSA with this padding carries no more than the key's size less eleven bytes, and an empty key is refused.
    if (session.empty() || session.size() > 1024 / 8 - 11) return std::nullopt;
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
    const std::optional<wire::HandshakeSecrets> secrets = wire::OpenHandshake(*sealed, Key());
    if (!secrets) Fail("a sealed handshake did not open");
    if (secrets->sessionKey != session || secrets->token != wire::ScalarText(map["token"])) {
        Fail("a handshake opened to other secrets");
    }
}

void Requests(Reader& input) {
    backend::Database db(":memory:");
    backend::CreateSchema(db);
    int accounts = 0;
    backend::Service service(db, Tables(), [] { return kNow; }, [&accounts] { return PlayerUuid(++accounts); });
    service.SetCalendar(Events());
    while (!input.Empty()) {
        const std::string device = "device-" + std::to_string(input.Number(1) % 2);
        const uint32_t handler = input.Number(2);
        const std::string_view payload = input.Bytes(input.Number(2));
        service.Serve(device, handler, payload, [](backend::ServedReply) {});
    }
    if (db.QueryInt("SELECT count(*) FROM holdings WHERE amount < 0").value_or(0) > 0) {
        Fail("a holding went below zero");
    }
}

constexpr const char* kChatApp = "contrail";

/// A run of the chat service's requests, each to one of its end points, among lines said in the rooms: the service
/// answers each in its envelope, as JSON.
void ChatRequests(Reader& input) {
    backend::Database db(":memory:");
    backend::CreateSchema(db);
    backend::Service service(db, Tables(), [] { return kNow; });
    const backend::ChatService chat{.appId = std::string(kChatApp),
                                    .brokerUrl = "tcp://127.0.0.1:1883",
                                    .rooms = std::make_shared<backend::ChatRooms>(":memory:", std::string(kChatApp))};
    // The player's own ticket, which reads the rooms, or whatever a request carries in its place.
    backend::Accounts::Create(db, *Tables(), "player-1", "device-1", "", kNow);
    const std::string ticket = "Bearer " + backend::HttpSessions::Issue(db, "player-1", kNow);
    constexpr auto kEndpoints = std::size(backend::kChatEndpoints);
    while (!input.Empty()) {
        const uint32_t choice = input.Number(1) % (kEndpoints + 1);
        if (choice == kEndpoints) {
            const std::string topic(input.Bytes(input.Number(1)));
            chat.rooms->AddLine(topic, "player-1", std::string(input.Bytes(input.Number(2))), kNow);
            continue;
        }
        const bool signedIn = input.Number(1) % 2 == 0;
        const std::string authorization = signedIn ? ticket : std::string(input.Bytes(input.Number(1)));
        const std::string reply = backend::ChatServiceReply(service, chat, backend::kChatEndpoints[choice].name,
                                                            input.Bytes(input.Number(2)), authorization);
        const Json envelope = Json::parse(reply, nullptr, false);
        if (!envelope.is_object() || !envelope.contains("code")) Fail("a chat reply without its envelope");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader input{{reinterpret_cast<const char*>(data), size}};
    switch (input.Number(1) % 3) {
        case 0:
            Handshake(input.rest);
            break;
        case 1:
            Requests(input);
            break;
        default:
            ChatRequests(input);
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

    // Each request that the server knows, sent by a device that has logged in: the first step of login makes its
    // account, and every later request names it.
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
    const std::string login = request(PlaneTcp::LoginStepOne, 0, "");
    for (int handler = 1; handler < 1 << 16; ++handler) {
        if (!PlaneTcp::ReqType_IsValid(handler) || handler == PlaneTcp::LoginStepOne) continue;
        const std::string asked = request(handler, 0, PlayerUuid(1));
        if (!asked.empty()) seeds.push_back('\1' + login + asked);
    }
    // The duels and the home bases go between two players: both log in, then each sends every request of the mode in
    // turn, so that a raid finds a base laid out and a duel a room to join.
    const auto between = [&](int from, int to, std::initializer_list<int> also = {}) {
        std::string run = '\1' + login + request(PlaneTcp::LoginStepOne, 1, "");
        for (uint8_t device = 0; device < 2; ++device) {
            const std::string uuid = PlayerUuid(device + 1);
            for (int handler = from; handler <= to; ++handler) {
                if (PlaneTcp::ReqType_IsValid(handler)) run += request(handler, device, uuid);
            }
            for (const int handler : also) run += request(handler, device, uuid);
        }
        seeds.push_back(run);
    };
    between(PlaneTcp::CreatePvpRoom, PlaneTcp::PvpEndGet, {PlaneTcp::ClaimPvpRankReward, PlaneTcp::ClaimPvpPassReward});
    between(PlaneTcp::HomelandSetPlatform, PlaneTcp::HomelandSetSkillItem);

    // The chat service's requests as the chat library sends them, with the player's ticket and a line in the room
    // that they read.
    const auto chatRequest = [](std::string_view endpoint, const Json& body) {
        for (size_t i = 0; i < std::size(backend::kChatEndpoints); ++i) {
            if (endpoint != backend::kChatEndpoints[i].name) continue;
            const std::string text = body.dump();
            return std::string{static_cast<char>(i), '\0', static_cast<char>(text.size()),
                               static_cast<char>(text.size() >> 8)} +
                   text;
        }
        return std::string();
    };
    const std::string room = "contrail:world:1";
    const std::string line = [&] {
        MqttMsg said;
        said.set_sendat(kNow / 1000);
        said.set_content("hello");
        const std::string payload = said.SerializeAsString();
        return std::string{static_cast<char>(std::size(backend::kChatEndpoints)), static_cast<char>(room.size())} +
               room + std::string{static_cast<char>(payload.size()), static_cast<char>(payload.size() >> 8)} + payload;
    }();
    const std::vector<std::pair<std::string_view, Json>> chatBodies = {
        {"InitUrl", {{"clientId", "player-1"}, {"appId", kChatApp}}},
        {"SensitiveUrl", {{"md5", ""}}},
        {"TopicCountUrl", {{"topic", room}, {"appId", kChatApp}}},
        {"TopicSubListUrl", {{"topic", room}, {"appId", kChatApp}}},
        {"QueryRangeIndexMsgUrl", {{"topic", room}, {"appId", kChatApp}, {"start", 0}, {"end", 20}}},
        {"QueryDateMsgUrl",
         {{"topic", room}, {"appId", kChatApp}, {"start", 0}, {"end", kNow / 1000 + 60}, {"limit", 20}}},
        {"FindAvailableTopicUrl", {{"topicPrefix", "contrail:pvp"}, {"appId", kChatApp}, {"num", 2}}},
        {"FindTopicPrefixUrl", {{"topicPrefix", "contrail:pvp"}, {"appId", kChatApp}, {"num", 2}}},
        {"QueryClientUrl", {{"appId", kChatApp}, {"client", {"player-1", "player-2"}}}},
    };
    for (const auto& [endpoint, body] : chatBodies) seeds.push_back('\2' + line + chatRequest(endpoint, body));
    return seeds;
}

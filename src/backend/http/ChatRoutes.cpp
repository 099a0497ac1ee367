// The chat service: plain JSON in an envelope {code, data}, answered from the chat store; and the game's own chat
// routes, whose bodies are enciphered protocol buffers.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/chat/ChatRooms.h"
#include "backend/chat/ChatRules.h"
#include "backend/chat/ChatService.h"
#include "backend/core/Accounts.h"
#include "backend/core/HttpSessions.h"
#include "backend/core/ServerKeys.h"
#include "backend/core/Service.h"
#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/store/Database.h"
#include "backend/world/RedEnvelopes.h"
#include "backend/world/Rivals.h"
#include "engine/core/base/Log.h"
#include "net/wire/Aes.h"
#include "net/wire/Base64.h"
#include "protocol/chat/VantorChat.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

using engine::Log;
using nlohmann::json;

constexpr int kOk = 2000;
constexpr int kBadRequest = 4000;
constexpr int kInvalidRequest = 4803;
constexpr int kAuthFailed = 4804;
constexpr int kMaxAskedPlayers = 100;
constexpr int kMaxListedRooms = 100;
constexpr int kNoMonthCard = 0;
constexpr int kSilverCard = 1;
constexpr int kGoldCard = 2;
constexpr int kBothCards = 3;

std::string Envelope(int code, const json& data = nullptr) {
    json envelope{{"code", code}};
    if (!data.is_null()) envelope["data"] = data;
    return envelope.dump();
}

json LinesOf(const std::vector<ChatRooms::Line>& lines) {
    json entries = json::array();
    for (const ChatRooms::Line& line : lines) {
        entries.push_back({{"topic", line.topic},
                           {"sender", line.sender},
                           {"qos", 0},
                           {"created", line.createdMillis},
                           {"retain", false},
                           {"id", line.id},
                           {"payload", wire::ToBase64(line.payload)}});
    }
    return entries;
}

/// Whether the topic is one of the reader's rooms, as the broker has them: the world room, its rooms of two, the
/// quick-start rooms of the stakes; the lines of a quick-start room only for its members.
bool IsReadersRoom(const ChatService& chat, const std::string& topic, const std::string& reader, bool lines) {
    using chat_rules::RoomKind;
    const RoomKind kind = chat_rules::KindFor(chat.appId, topic, reader);
    if (kind == RoomKind::eQuickStart && lines) return chat.rooms->IsMember(topic, reader);
    return kind != RoomKind::eNone;
}

/// An answer of 4804 with no data: the room is not the reader's.
struct NotYours {};

/// The data of the chat service's answer to one of its end points, by its name, for the player whose ticket came
/// with it. Throws json::exception for a request that lacks a field of the right type, and NotYours.
json Answer(Service& service, const ChatService& chat, std::string_view name, const json& request,
            const std::string& reader) {
    ChatRooms& rooms = *chat.rooms;
    const auto ownRoom = [&](bool lines) {
        const std::string topic = request.at("topic").get<std::string>();
        if (!IsReadersRoom(chat, topic, reader, lines)) throw NotYours{};
        return topic;
    };
    if (name == "InitUrl") {
        request.at("clientId").get<std::string>();
        // Without a broker the list is empty, and the client leaves the chat off for the run.
        json brokers = json::array();
        if (!chat.brokerUrl.empty()) brokers.push_back({{"url", chat.brokerUrl}, {"wsUrl", ""}, {"enable", true}});
        // Mutes are not given by this server, and lines are not kept for those who are away.
        return json{{"mqtt", brokers}, {"offlineMessage", json::array()}, {"mute", json::array()}};
    }
    if (name == "SensitiveUrl") return json{{"newContent", ""}};
    if (name == "TopicCountUrl") return json(rooms.Count(ownRoom(false)));
    if (name == "TopicSubListUrl") {
        const std::string topic = ownRoom(false);
        json members = json::array();
        for (const ChatRooms::Member& member : rooms.Members(topic)) {
            members.push_back(
                {{"clientId", member.client}, {"topic", topic}, {"qos", 0}, {"created", member.joinedMillis}});
        }
        return members;
    }
    if (name == "FindAvailableTopicUrl") {
        // The rooms that fill by themselves are the quick starts' of the stakes, of two players each.
        const std::string prefix = request.at("topicPrefix").get<std::string>();
        const int limit = request.at("num").get<int>();
        if (!prefix.starts_with(chat.appId + ":") || !chat_rules::IsStake(prefix.substr(chat.appId.size() + 1))) {
            throw NotYours{};
        }
        const auto [topic, count] = rooms.Available(prefix, std::clamp(limit, 1, chat_rules::kQuickStartMembers));
        return json{{"roomId", topic}, {"num", count}};
    }
    if (name == "FindTopicPrefixUrl") {
        // The prefix comes without the app id, and names whole words of a room's name: "mCoin1000" is not "mCoin10000".
        const std::string prefix = request.at("topicPrefix").get<std::string>();
        const int limit = std::clamp(request.at("num").get<int>(), 0, kMaxListedRooms);
        json found = json::array();
        for (const auto& [topic, count] : rooms.WithPrefix(chat.appId + ":" + prefix, kMaxListedRooms * 10)) {
            if (static_cast<int>(found.size()) >= limit) break;
            if (!chat_rules::IsOfPrefix(chat.appId, topic, prefix) || !IsReadersRoom(chat, topic, reader, false)) {
                continue;
            }
            found.push_back({{"roomId", topic}, {"num", count}});
        }
        return found;
    }
    if (name == "QueryRangeIndexMsgUrl") {
        const std::string topic = ownRoom(true);
        const int start = request.at("start").get<int>(), end = request.at("end").get<int>();
        // The world's players post their gifts in the rooms that are read.
        service.Locked([&](Database& db) {
            RedEnvelopes::PostDue(db, rooms, chat.appId, topic, service.Now(), service.DrawSecret());
            return 0;
        });
        return LinesOf(rooms.Latest(topic, start, end));
    }
    if (name == "QueryDateMsgUrl") {
        return LinesOf(rooms.Between(ownRoom(true), request.at("start").get<int64_t>(),
                                     request.at("end").get<int64_t>(), request.at("limit").get<int>()));
    }
    if (name == "QueryClientUrl") {
        json clients = json::array();
        const auto asked = request.at("client").get<std::vector<std::string>>();
        if (asked.size() > kMaxAskedPlayers) return json{{"client", clients}};
        for (const std::string& id : asked) {
            clients.push_back({{"clientId", id}, {"online", rooms.IsOnline(id)}});
        }
        return json{{"client", clients}};
    }
    throw std::logic_error("no such chat end point");
}

/// The player whose session ticket the request carries, if the store knows it.
std::optional<std::string> ReaderOf(Service& service, std::string_view authorization) {
    return service.Locked([&](Database& db) { return HttpSessions::AccountOf(db, authorization); });
}

void AddChatService(HttpGate& server, Service& service, const ChatService& chat) {
    for (const ChatEndpoint& endpoint : kChatEndpoints) {
        const std::string_view name = endpoint.name;
        server.Post(endpoint.path,
                    [&service, &chat, name](const httplib::Request& request, httplib::Response& response) {
                        response.set_content(ChatServiceReply(service, chat, name, request.body,
                                                              request.get_header_value(HttpSessions::kHeader)),
                                             "application/json");
                    });
    }
}

}  // namespace

std::string ChatServiceReply(Service& service, const ChatService& chat, std::string_view endpoint,
                             std::string_view body, std::string_view authorization) {
    // Invitations go over the broker, where the inviter is known.
    if (endpoint == "TopicInviteUrl") return Envelope(kInvalidRequest);
    const json request = json::parse(body, nullptr, false);
    // A request whose body is no JSON object, or lacks a field of the right type, is answered with kBadRequest.
    try {
        if (!request.is_object() || request.value("appId", chat.appId) != chat.appId) return Envelope(kBadRequest);
        // The set-up and the word list name no room and no player; everything else is asked by a player.
        const bool open = endpoint == "InitUrl" || endpoint == "SensitiveUrl";
        const std::optional<std::string> reader =
            open ? std::optional<std::string>("") : ReaderOf(service, authorization);
        if (!reader) return Envelope(kAuthFailed);
        return Envelope(kOk, Answer(service, chat, endpoint, request, *reader));
    } catch (const NotYours&) {
        return Envelope(kAuthFailed);
    } catch (const json::exception&) {
        return Envelope(kBadRequest);
    } catch (const std::exception& error) {
        Log::Error("The chat service failed at {}: {}", endpoint, error.what());
        return Envelope(kInvalidRequest);
    }
}

namespace {

int MonthCardOf(Database& db, const std::string& uuid, int64_t now) {
    const Ledger ledger(db, uuid, now);
    const bool silver = IsCardActive(ledger.Counter(counters::kDiscountCardBought),
                                     ledger.Counter(counters::kDiscountCardForever), now);
    const bool gold =
        IsCardActive(ledger.Counter(counters::kHonourCardBought), ledger.Counter(counters::kHonourCardForever), now);
    return silver && gold ? kBothCards : gold ? kGoldCard : silver ? kSilverCard : kNoMonthCard;
}

void AddGameChatRoutes(HttpGate& server, const HttpContext& context, const ChatService& chat) {
    const auto answer = [context](httplib::Response& response, const google::protobuf::Message& reply) {
        const std::optional<std::string> body =
            wire::AesEncryptToBase64(reply.SerializeAsString(), context.keys.chatKey, context.keys.httpIv);
        response.set_content(body.value_or(""), "text/plain");
    };
    server.Get("/chat/adminlist", [answer, &chat](const httplib::Request&, httplib::Response& response) {
        com::velkgames::chat::entity::AdminList list;
        for (const std::string& admin : chat.admins) list.add_admin(admin);
        answer(response, list);
    });
    server.Post("/chat/getPlayerInfo", [context, answer](const httplib::Request& request, httplib::Response& response) {
        using com::velkgames::chat::entity::ReqSimplePlayerInfo;
        using com::velkgames::chat::entity::RespSimplePlayerInfo;
        const std::optional<std::string> plain =
            wire::AesDecryptFromBase64(request.body, context.keys.chatKey, context.keys.httpIv);
        ReqSimplePlayerInfo asked;
        RespSimplePlayerInfo reply;
        if (!plain || !asked.ParseFromString(*plain) || asked.uuid_size() > kMaxAskedPlayers) {
            return answer(response, reply);
        }
        context.service.Locked([&](Database& db) {
            const int64_t now = context.service.Now();
            for (const std::string& uuid : asked.uuid()) {
                if (!Accounts::ByUuid(db, uuid)) continue;
                const PlaneTcp::Person record = Accounts::LoadRecord(db, uuid);
                auto& info = *reply.add_info();
                info.set_uuid(uuid);
                info.set_iconindex(record.iconindex());
                info.set_namestr(record.namestr());
                info.set_sexindex(record.sexindex());
                info.set_country(Countries::Of(db, uuid));
                info.set_monthcardindex(MonthCardOf(db, uuid, now));
            }
            return 0;
        });
        reply.set_success(true);
        answer(response, reply);
    });
}

}  // namespace

void AddChatRoutes(HttpGate& server, const HttpContext& context) {
    if (!context.chat) return;
    AddChatService(server, context.service, *context.chat);
    AddGameChatRoutes(server, context, *context.chat);
}

}  // namespace backend

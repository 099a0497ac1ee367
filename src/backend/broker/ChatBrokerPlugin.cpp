// Runs inside the chat's broker. It lets a player in only with the session ticket that the game server's login gave
// that player's account, so nobody connects under another's id. It keeps who is in which room and the rooms' lines in
// the chat's store, which the back end's chat service reads. A player hears and speaks only in its own rooms
// (chat/ChatRules.h) and on its own admin topic, on which only the back end's own login speaks; a room line is taken
// only from a member of the room, signed by it, within the chat's length and at a player's pace, and a line refused
// for its length or its pace is answered on the sender's admin topic. It answers the requests that players send on
// their "server/<uuid>" topic. What the back end posts in a room itself it passes on to the room's members.
//
// The broker is single-threaded, so is this; the back end reads the same store from its own process.

#include <mosquitto.h>
#include <mosquitto_broker.h>
#include <mosquitto_plugin.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/chat/ChatRules.h"
#include "backend/chat/ChatSchema.h"
#include "backend/core/TicketDigest.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace {

constexpr int kPluginVersion = 5;
constexpr int kBusyMillis = 5000;
constexpr size_t kLongestTicket = 128;
/// A request on "server/<uuid>" is a few ids.
constexpr size_t kLargestRequest = 4096;

namespace chat_rules = backend::chat_rules;
using chat_rules::RoomKind;

/// A player's pace: the lines (or requests) it may still send at once, refilled one every so often up to the burst.
struct Pace {
    double lines = chat_rules::kBurstLines;
    int64_t at = 0;
    int64_t answered = 0;
};

struct Plugin {
    mosquitto_plugin_id_t* identifier = nullptr;
    sqlite3* db = nullptr;
    /// The back end's own store, read for its session tickets' digests.
    sqlite3* sessions = nullptr;
    std::string appId;
    std::string backendUser;
    /// By player; a broker that starts again starts every player afresh.
    std::unordered_map<std::string, Pace> paces;
    std::unordered_map<std::string, Pace> requestPaces;
};

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

/// Binds text values in order and runs the statement; the callback sees each row.
template <class Each>
bool Run(sqlite3* db, const char* sql, std::initializer_list<std::string_view> values, Each&& each) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int index = 0;
    for (const std::string_view value : values) {
        sqlite3_bind_text(statement, ++index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) each(statement);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

bool Run(sqlite3* db, const char* sql, std::initializer_list<std::string_view> values) {
    return Run(db, sql, values, [](sqlite3_stmt*) {});
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// The player behind a connection: its client id is "<app id>:<uuid>". Empty for any other.
std::string PlayerOf(const Plugin& plugin, const mosquitto* client) {
    const char* id = client ? mosquitto_client_id(client) : nullptr;
    const std::string prefix = plugin.appId + ":";
    if (!id || !StartsWith(id, prefix)) return {};
    return std::string(id + prefix.size());
}

bool IsBackend(const Plugin& plugin, const mosquitto* client) {
    const char* user = client ? mosquitto_client_username(client) : nullptr;
    return user && !plugin.backendUser.empty() && plugin.backendUser == user;
}

bool IsAdminTopic(const Plugin& plugin, std::string_view topic) {
    return StartsWith(topic, plugin.appId + ":Server:");
}

bool IsOwnAdminTopic(const Plugin& plugin, std::string_view topic, const std::string& player) {
    return !player.empty() && topic == plugin.appId + ":Server:" + player;
}

RoomKind KindFor(const Plugin& plugin, std::string_view topic, const std::string& player) {
    return chat_rules::KindFor(plugin.appId, topic, player);
}

bool IsMember(const Plugin& plugin, std::string_view topic, const std::string& player) {
    bool member = false;
    Run(plugin.db, "SELECT 1 FROM chat_members WHERE topic = ? AND client = ?", {topic, player},
        [&](sqlite3_stmt*) { member = true; });
    return member;
}

/// Whether a quick-start room has room for the player: it holds two at most.
bool HasPlaceFor(const Plugin& plugin, std::string_view topic, const std::string& player) {
    int others = 0;
    Run(plugin.db, "SELECT count(*) FROM chat_members WHERE topic = ? AND client != ?", {topic, player},
        [&](sqlite3_stmt* row) { others = sqlite3_column_int(row, 0); });
    return others < chat_rules::kQuickStartMembers;
}

constexpr std::string_view kRequestTopic = "server/";

void Answer(const Plugin& plugin, const std::string& player, ChatMqttResp& response) {
    const std::string topic = plugin.appId + ":Server:" + player;
    const std::string bytes = response.SerializeAsString();
    mosquitto_broker_publish_copy(nullptr, topic.c_str(), static_cast<int>(bytes.size()), bytes.data(), 0, false,
                                  nullptr);
}

std::optional<std::string> ShortIdOf(const Plugin& plugin, const std::string& origin) {
    Run(plugin.db, "INSERT OR IGNORE INTO chat_short_ids (origin) VALUES (?)", {origin});
    std::optional<std::string> id;
    Run(plugin.db, "SELECT id FROM chat_short_ids WHERE origin = ?", {origin},
        [&](sqlite3_stmt* row) { id = Text(row, 0); });
    return id;
}

void HandleRequest(const Plugin& plugin, const std::string& player, const std::string& bytes) {
    ChatMqttReq request;
    if (!request.ParseFromString(bytes)) return;
    ChatMqttResp response;
    response.set_messageid(request.messageid());
    response.set_clientid(player);
    response.set_action(request.action());
    switch (request.action()) {
        case TopicInvite: {
            ReqTopicInvite invitation;
            if (!request.payload().UnpackTo(&invitation) || invitation.inviteeclientid().empty()) return;
            NotifyCallMe offer;
            offer.set_topicid(invitation.topicid());
            offer.set_clientid(player);
            offer.set_createat(NowMillis());
            ChatMqttResp notice;
            notice.set_messageid(request.messageid());
            notice.set_clientid(invitation.inviteeclientid());
            notice.set_action(CallMe);
            notice.mutable_payload()->PackFrom(offer);
            notice.set_success(true);
            Answer(plugin, invitation.inviteeclientid(), notice);
            RespTopicInvite result;
            result.set_result(true);
            response.mutable_payload()->PackFrom(result);
            break;
        }
        case GetSimpleId: {
            ReqGetSimpleId asked;
            // An origin is a room's name: anything longer would only fill the store.
            if (!request.payload().UnpackTo(&asked) || asked.originid().size() > chat_rules::kLongestTopic) return;
            RespGetSimpleId reply;
            const std::optional<std::string> id = ShortIdOf(plugin, asked.originid());
            if (!id) return;
            reply.set_simpleid(*id);
            response.mutable_payload()->PackFrom(reply);
            break;
        }
        case GetOriginId: {
            ReqGetOriginId asked;
            if (!request.payload().UnpackTo(&asked)) return;
            RespGetOriginId reply;
            Run(plugin.db, "SELECT origin FROM chat_short_ids WHERE id = ?", {asked.simpleid()},
                [&](sqlite3_stmt* row) { reply.set_originid(Text(row, 0)); });
            response.mutable_payload()->PackFrom(reply);
            break;
        }
        default:
            response.set_msg("not served");
            Answer(plugin, player, response);
            return;
    }
    response.set_success(true);
    Answer(plugin, player, response);
}

/// Tells the sender why its line was refused, on its admin topic: a mute of that room until the next line is taken,
/// whose `msg` says why. A flood hears of it once a second.
void AnswerRefused(Plugin& plugin, const std::string& player, std::string_view topic, const MqttMsg* line,
                   std::string_view why, int64_t until) {
    const int64_t now = NowMillis();
    Pace& pace = plugin.paces[player];
    if (now - pace.answered < chat_rules::kAnswerEveryMillis) return;
    pace.answered = now;
    NotifyMuteMe wait;
    wait.set_topicid(std::string(topic));
    wait.set_clientid(player);
    wait.set_createdat(now);
    wait.set_muteuntil(until);
    ChatMqttResp answer;
    if (line) answer.set_messageid(line->messageuuid());
    answer.set_clientid(player);
    answer.set_action(MuteClient);
    answer.set_success(false);
    answer.set_msg(std::string(why));
    answer.mutable_payload()->PackFrom(wait);
    Answer(plugin, player, answer);
}

/// Takes one of a pace that holds `burst` at most and gains one every `every` milliseconds; false, with the time of
/// the next one, when it has none left.
bool Take(Pace& pace, int burst, int64_t every, int64_t& nextAt) {
    const int64_t now = NowMillis();
    if (pace.at == 0) {
        pace.at = now;
        pace.lines = burst;
    }
    pace.lines = std::min<double>(burst, pace.lines + static_cast<double>(now - pace.at) / every);
    pace.at = now;
    if (pace.lines >= 1) {
        pace.lines -= 1;
        return true;
    }
    nextAt = now + static_cast<int64_t>((1 - pace.lines) * every);
    return false;
}

bool TakeLine(Plugin& plugin, const std::string& player, int64_t& nextAt) {
    return Take(plugin.paces[player], chat_rules::kBurstLines, chat_rules::kLineEveryMillis, nextAt);
}

/// Takes one request of the player's pace. A request past it is refused, and the sender hears so at most once a
/// second: an answer of the request's action, `success` false and `msg` "line_too_fast".
bool TakeRequest(Plugin& plugin, const std::string& player, const mosquitto_evt_acl_check& check) {
    Pace& pace = plugin.requestPaces[player];
    int64_t nextAt = 0;
    if (Take(pace, chat_rules::kBurstRequests, chat_rules::kRequestEveryMillis, nextAt)) return true;
    const int64_t now = NowMillis();
    if (now - pace.answered < chat_rules::kAnswerEveryMillis) return false;
    pace.answered = now;
    ChatMqttReq request;
    if (!request.ParseFromArray(check.payload, static_cast<int>(check.payloadlen))) return false;
    ChatMqttResp answer;
    answer.set_messageid(request.messageid());
    answer.set_clientid(player);
    answer.set_action(request.action());
    answer.set_success(false);
    answer.set_msg(std::string(chat_rules::kTooFast));
    Answer(plugin, player, answer);
    return false;
}

/// A player's line in a room: only from a member, signed by it, within the chat's length and the player's pace.
int CheckLine(Plugin& plugin, const mosquitto_evt_acl_check& check, std::string_view topic, const std::string& player) {
    if (KindFor(plugin, topic, player) == RoomKind::eNone || !IsMember(plugin, topic, player)) {
        return MOSQ_ERR_ACL_DENIED;
    }
    if (check.payloadlen > chat_rules::kLargestLine) {
        AnswerRefused(plugin, player, topic, nullptr, chat_rules::kTooLong, NowMillis());
        return MOSQ_ERR_ACL_DENIED;
    }
    MqttMsg line;
    if (!line.ParseFromArray(check.payload, static_cast<int>(check.payloadlen)) || line.sender() != player) {
        return MOSQ_ERR_ACL_DENIED;
    }
    if (chat_rules::CharacterCount(line.content()) > chat_rules::kLongestLine) {
        AnswerRefused(plugin, player, topic, &line, chat_rules::kTooLong, NowMillis());
        return MOSQ_ERR_ACL_DENIED;
    }
    int64_t nextAt = 0;
    if (!TakeLine(plugin, player, nextAt)) {
        AnswerRefused(plugin, player, topic, &line, chat_rules::kTooFast, nextAt);
        return MOSQ_ERR_ACL_DENIED;
    }
    return MOSQ_ERR_SUCCESS;
}

/// Whether the uuid is a player's whom the back end knows.
bool IsPlayer(const Plugin& plugin, std::string_view uuid) {
    bool known = false;
    if (plugin.sessions) {
        Run(plugin.sessions, "SELECT 1 FROM accounts WHERE uuid = ?", {uuid}, [&](sqlite3_stmt*) { known = true; });
    }
    return known;
}

/// The other half of a room of two, "<app>:<uuid>:<uuid>", for one of its halves.
std::string_view OtherHalf(const Plugin& plugin, std::string_view topic, std::string_view player) {
    const std::string_view name = topic.substr(plugin.appId.size() + 1);
    const size_t split = name.find(':');
    const std::string_view first = name.substr(0, split);
    return first == player ? name.substr(split + 1) : first;
}

/// Whether the player may subscribe the topic: its admin topic, or one of its rooms; a room of two only with another
/// player, whose lines are kept; a quick-start room only while it has a place.
bool MaySubscribe(const Plugin& plugin, std::string_view topic, const std::string& player) {
    if (IsOwnAdminTopic(plugin, topic, player)) return true;
    switch (KindFor(plugin, topic, player)) {
        case RoomKind::eHall:
            return true;
        case RoomKind::eTwosome:
            return IsPlayer(plugin, OtherHalf(plugin, topic, player));
        case RoomKind::eQuickStart:
            return HasPlaceFor(plugin, topic, player);
        case RoomKind::eNone:
            break;
    }
    return false;
}

int OnAclCheck(int, void* eventData, void* userData) {
    auto& plugin = *static_cast<Plugin*>(userData);
    const auto& check = *static_cast<const mosquitto_evt_acl_check*>(eventData);
    const std::string_view topic = check.topic ? check.topic : "";
    const std::string player = PlayerOf(plugin, check.client);
    // The back end's own login hears and says what it needs.
    const bool backend = IsBackend(plugin, check.client);

    switch (check.access) {
        case MOSQ_ACL_SUBSCRIBE:
            if (!backend && !MaySubscribe(plugin, topic, player)) return MOSQ_ERR_ACL_DENIED;
            // A link holds some tens, however many rooms it names.
            if (!backend && mosquitto_client_sub_count(check.client) >= chat_rules::kMostSubscriptions &&
                !IsMember(plugin, topic, player)) {
                return MOSQ_ERR_ACL_DENIED;
            }
            if (!player.empty()) {
                Run(plugin.db, "INSERT OR REPLACE INTO chat_members (topic, client, joined) VALUES (?, ?, ?)",
                    {topic, player, std::to_string(NowMillis())});
            }
            return MOSQ_ERR_SUCCESS;
        case MOSQ_ACL_UNSUBSCRIBE:
            if (!player.empty()) {
                Run(plugin.db, "DELETE FROM chat_members WHERE topic = ? AND client = ?", {topic, player});
            }
            return MOSQ_ERR_SUCCESS;
        case MOSQ_ACL_READ:
            return backend || IsOwnAdminTopic(plugin, topic, player) ||
                           KindFor(plugin, topic, player) != RoomKind::eNone
                       ? MOSQ_ERR_SUCCESS
                       : MOSQ_ERR_ACL_DENIED;
        case MOSQ_ACL_WRITE:
            break;
        default:
            return MOSQ_ERR_SUCCESS;
    }

    if (backend) return MOSQ_ERR_SUCCESS;
    // A retained line would reach whoever joins the room later, after its sender has left it: a player's room holds
    // what its members say while they are in it, and its history is the service's.
    if (player.empty() || check.retain || IsAdminTopic(plugin, topic)) return MOSQ_ERR_ACL_DENIED;
    if (StartsWith(topic, kRequestTopic)) {
        if (topic.substr(kRequestTopic.size()) != player || check.payloadlen > kLargestRequest) {
            return MOSQ_ERR_ACL_DENIED;
        }
        return TakeRequest(plugin, player, check) ? MOSQ_ERR_SUCCESS : MOSQ_ERR_ACL_DENIED;
    }
    return CheckLine(plugin, check, topic, player);
}

int OnMessage(int, void* eventData, void* userData) {
    const auto& plugin = *static_cast<const Plugin*>(userData);
    const auto& message = *static_cast<const mosquitto_evt_message*>(eventData);
    const std::string_view topic = message.topic ? message.topic : "";
    const std::string bytes(static_cast<const char*>(message.payload), message.payloadlen);
    const std::string player = PlayerOf(plugin, message.client);

    if (StartsWith(topic, kRequestTopic)) {
        if (!player.empty()) HandleRequest(plugin, player, bytes);
        return MOSQ_ERR_SUCCESS;
    }
    if (!StartsWith(topic, plugin.appId + ":") || IsAdminTopic(plugin, topic)) return MOSQ_ERR_SUCCESS;
    MqttMsg line;
    if (!line.ParseFromString(bytes)) return MOSQ_ERR_SUCCESS;
    // Typing notices come and go; only what is said stays in the room's history.
    if (line.type() != MqttMsg::Types::Chat && line.type() != MqttMsg::Types::Announcement) return MOSQ_ERR_SUCCESS;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(plugin.db, "INSERT INTO chat_lines (topic, sender, payload, created) VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr) != SQLITE_OK) {
        return MOSQ_ERR_SUCCESS;
    }
    sqlite3_bind_text(statement, 1, topic.data(), static_cast<int>(topic.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, line.sender().data(), static_cast<int>(line.sender().size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 4, NowMillis());
    if (sqlite3_step(statement) != SQLITE_DONE) {
        mosquitto_log_printf(MOSQ_LOG_WARNING, "chat: a line was not kept: %s", sqlite3_errmsg(plugin.db));
    }
    sqlite3_finalize(statement);
    return MOSQ_ERR_SUCCESS;
}

/// Passes on what the back end has posted in rooms since the last tick; its history has it already.
int OnTick(int, void*, void* userData) {
    const auto& plugin = *static_cast<const Plugin*>(userData);
    std::string last;
    Run(plugin.db, "SELECT id, topic, payload FROM chat_outbox ORDER BY id", {}, [&](sqlite3_stmt* row) {
        last = Text(row, 0);
        const std::string topic = Text(row, 1);
        const auto* bytes = sqlite3_column_blob(row, 2);
        const int size = sqlite3_column_bytes(row, 2);
        mosquitto_broker_publish_copy(nullptr, topic.c_str(), size, bytes, 0, false, nullptr);
    });
    if (!last.empty()) Run(plugin.db, "DELETE FROM chat_outbox WHERE id <= ?", {last});
    return MOSQ_ERR_SUCCESS;
}

/// A player logs in with the app id as user name, the connection id "<app id>:<uuid>", and the ticket of that
/// account's last login as password. Any other user name is the password file's to check: the back end's own login.
int OnBasicAuth(int, void* eventData, void* userData) {
    const auto& plugin = *static_cast<const Plugin*>(userData);
    const auto& login = *static_cast<const mosquitto_evt_basic_auth*>(eventData);
    if (!login.username || plugin.appId != login.username) return MOSQ_ERR_PLUGIN_DEFER;
    const std::string player = PlayerOf(plugin, login.client);
    const std::string_view ticket = login.password ? login.password : "";
    if (player.empty() || ticket.empty() || ticket.size() > kLongestTicket || !plugin.sessions) return MOSQ_ERR_AUTH;
    // Sessions are clean: one that the broker kept past a disconnection would keep subscriptions, a quick start's
    // among them, that the rooms no longer count their member by.
    if (!mosquitto_client_clean_session(login.client)) return MOSQ_ERR_AUTH;
    std::optional<std::string> account;
    Run(plugin.sessions, "SELECT uuid FROM http_sessions WHERE digest = ?", {backend::TicketDigest(ticket)},
        [&](sqlite3_stmt* row) { account = Text(row, 0); });
    return account == player ? MOSQ_ERR_SUCCESS : MOSQ_ERR_AUTH;
}

int OnDisconnect(int, void* eventData, void* userData) {
    const auto& plugin = *static_cast<const Plugin*>(userData);
    const auto& event = *static_cast<const mosquitto_evt_disconnect*>(eventData);
    const std::string player = PlayerOf(plugin, event.client);
    // Sessions are clean: a player who leaves is in no room any more.
    if (!player.empty()) Run(plugin.db, "DELETE FROM chat_members WHERE client = ?", {player});
    return MOSQ_ERR_SUCCESS;
}

std::string Option(const mosquitto_opt* options, int count, std::string_view key) {
    for (int i = 0; i < count; ++i) {
        if (options[i].key && key == options[i].key) return options[i].value ? options[i].value : "";
    }
    return {};
}

}  // namespace

extern "C" {

int mosquitto_plugin_version(int count, const int* versions) {
    for (int i = 0; i < count; ++i) {
        if (versions[i] == kPluginVersion) return kPluginVersion;
    }
    return -1;
}

int mosquitto_plugin_init(mosquitto_plugin_id_t* identifier, void** userData, mosquitto_opt* options, int count) {
    auto* plugin = new Plugin{identifier, nullptr, nullptr, Option(options, count, "app_id"),
                              Option(options, count, "backend_user")};
    const std::string file = Option(options, count, "store");
    const int opened = file.empty() ? SQLITE_CANTOPEN : sqlite3_open(file.c_str(), &plugin->db);
    if (plugin->appId.empty() || opened != SQLITE_OK) {
        mosquitto_log_printf(MOSQ_LOG_ERR, "chat: the plugin needs plugin_opt_app_id and a usable plugin_opt_store: %s",
                             sqlite3_errstr(opened));
        if (plugin->db) sqlite3_close(plugin->db);
        delete plugin;
        return MOSQ_ERR_INVAL;
    }
    sqlite3_busy_timeout(plugin->db, kBusyMillis);
    // Without the back end's store, no player can log in; the back end's own login still can.
    const std::string sessions = Option(options, count, "sessions");
    if (sessions.empty() ||
        sqlite3_open_v2(sessions.c_str(), &plugin->sessions, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        mosquitto_log_printf(MOSQ_LOG_WARNING, "chat: no usable plugin_opt_sessions, so no player can log in");
    } else {
        sqlite3_busy_timeout(plugin->sessions, kBusyMillis);
    }
    sqlite3_exec(plugin->db, backend::kChatSchema, nullptr, nullptr, nullptr);
    // The broker waits for each write: a crash of the machine may lose the last lines, one of the broker loses none.
    sqlite3_exec(plugin->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    // A broker that starts knows nobody: whoever was in a room left with the broker before.
    sqlite3_exec(plugin->db, "DELETE FROM chat_members", nullptr, nullptr, nullptr);
    // Nobody is in a room yet to hear what was posted while no broker ran: the history has it.
    sqlite3_exec(plugin->db, "DELETE FROM chat_outbox", nullptr, nullptr, nullptr);
    *userData = plugin;
    mosquitto_callback_register(identifier, MOSQ_EVT_BASIC_AUTH, OnBasicAuth, nullptr, plugin);
    mosquitto_callback_register(identifier, MOSQ_EVT_ACL_CHECK, OnAclCheck, nullptr, plugin);
    mosquitto_callback_register(identifier, MOSQ_EVT_MESSAGE, OnMessage, nullptr, plugin);
    mosquitto_callback_register(identifier, MOSQ_EVT_DISCONNECT, OnDisconnect, nullptr, plugin);
    mosquitto_callback_register(identifier, MOSQ_EVT_TICK, OnTick, nullptr, plugin);
    return MOSQ_ERR_SUCCESS;
}

int mosquitto_plugin_cleanup(void* userData, mosquitto_opt*, int) {
    auto* plugin = static_cast<Plugin*>(userData);
    if (!plugin) return MOSQ_ERR_SUCCESS;
    mosquitto_callback_unregister(plugin->identifier, MOSQ_EVT_BASIC_AUTH, OnBasicAuth, nullptr);
    mosquitto_callback_unregister(plugin->identifier, MOSQ_EVT_ACL_CHECK, OnAclCheck, nullptr);
    mosquitto_callback_unregister(plugin->identifier, MOSQ_EVT_MESSAGE, OnMessage, nullptr);
    mosquitto_callback_unregister(plugin->identifier, MOSQ_EVT_DISCONNECT, OnDisconnect, nullptr);
    mosquitto_callback_unregister(plugin->identifier, MOSQ_EVT_TICK, OnTick, nullptr);
    sqlite3_close(plugin->db);
    sqlite3_close(plugin->sessions);
    delete plugin;
    return MOSQ_ERR_SUCCESS;
}

}  // extern "C"

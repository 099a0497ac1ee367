#include <doctest/doctest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend/Backend.h"
#include "backend/ServerRig.h"
#include "backend/chat/ChatBroker.h"
#include "backend/chat/ChatRooms.h"
#include "backend/world/RedEnvelopes.h"
#include "engine/platform/Folders.h"
#include "net/wire/Aes.h"
#include "net/wire/Base64.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "protocol/chat/VantorChat.pb.h"
#include "support/BrokerClient.h"
#include "support/Patience.h"
#include "support/TempFolder.h"
#include "support/net/WireClient.h"

namespace {

using nlohmann::json;

constexpr const char* kApp = "3017";
constexpr const char* kHall = "3017:hall:1";

struct ChatServer {
    ChatServer()
        : server(backend::BackendOptions{.dataFolder = folder.Path(),
                                         .assetFolder = engine::InstallFolder() / "assets",
                                         .keys = TestServerKeys()}),
          http(server.Settings().httpRoot) {
        REQUIRE(server.Broker());
    }

    std::string Url() { return server.Broker()->Url(); }
    /// A player's connection, as the chat client makes it: on its admin topic from the start.
    std::unique_ptr<BrokerClient> Player(const std::string& uuid) {
        auto client = std::make_unique<BrokerClient>(Url(), std::string(kApp) + ":" + uuid, kApp, server.SignIn(uuid));
        REQUIRE(client->IsConnected());
        REQUIRE(client->Subscribe(std::string(kApp) + ":Server:" + uuid));
        return client;
    }
    std::unique_ptr<BrokerClient> Backend() {
        auto client = std::make_unique<BrokerClient>(Url(), "backend-test", server.BrokerUser(), server.BrokerSecret());
        REQUIRE(client->IsConnected());
        return client;
    }
    /// The chat service's answer, as a player whose session has that ticket asks (none without).
    json Envelope(const std::string& name, json body, const std::string& ticket) {
        body["appId"] = kApp;
        const std::string url = server.Settings().chatUrls.at(name);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        const auto answer =
            http.Post(url.substr(server.Settings().httpRoot.size()), headers, body.dump(), "application/json");
        REQUIRE(answer);
        return json::parse(answer->body);
    }
    /// The `data` of the chat service's answer to a player of the world; fails the test unless its code is 2000.
    json Ask(const std::string& name, json body) {
        if (reader.empty()) reader = server.SignIn("reader");
        const json envelope = Envelope(name, std::move(body), reader);
        REQUIRE(envelope.at("code") == 2000);
        return envelope.value("data", json());
    }

    TempFolder folder;
    backend::Backend server;
    httplib::Client http;
    std::string reader;
};

std::string Line(const std::string& sender, const std::string& content,
                 MqttMsg::Types::Type type = MqttMsg::Types::Chat) {
    MqttMsg line;
    line.set_type(type);
    line.set_sender(sender);
    line.set_content(content);
    line.set_sendat(1000);
    line.set_messageuuid(sender + "-" + content);
    return line.SerializeAsString();
}

std::vector<std::string> Contents(const std::vector<std::string>& payloads) {
    std::vector<std::string> contents;
    for (const std::string& payload : payloads) {
        MqttMsg line;
        if (line.ParseFromString(payload)) contents.push_back(line.content());
    }
    return contents;
}

bool Heard(BrokerClient& client, const std::string& topic, size_t count) {
    return client.WaitFor([&](const std::vector<BrokerClient::Received>& received) {
        return static_cast<size_t>(std::ranges::count(received, topic, &BrokerClient::Received::topic)) >= count;
    });
}

}  // namespace

TEST_CASE("the chat service counts a room's members as the broker sees them, and keeps what they say") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    auto bob = chat.Player("bob");
    REQUIRE(alice->Subscribe(kHall));
    REQUIRE(bob->Subscribe(kHall));

    CHECK(chat.Ask("TopicCountUrl", {{"topic", kHall}}) == 2);
    std::vector<std::string> members;
    for (const json& member : chat.Ask("TopicSubListUrl", {{"topic", kHall}})) members.push_back(member.at("clientId"));
    CHECK(members == std::vector<std::string>{"alice", "bob"});
    const json online = chat.Ask("QueryClientUrl", {{"client", {"bob", "carol"}}}).at("client");
    CHECK(online[0] == json{{"clientId", "bob"}, {"online", true}});
    CHECK(online[1] == json{{"clientId", "carol"}, {"online", false}});

    alice->Publish(kHall, Line("alice", "typing", MqttMsg::Types::InputStart));
    alice->Publish(kHall, Line("alice", "hello"));
    REQUIRE(Heard(*bob, kHall, 2));

    // Typing notices pass, but only lines stay in the history, as their sender published them. The world's players
    // post their gifts in world rooms too.
    json history = json::array();
    for (const json& entry : chat.Ask("QueryRangeIndexMsgUrl", {{"topic", kHall}, {"start", 0}, {"end", 50}})) {
        if (entry.at("sender") == "alice") history.push_back(entry);
    }
    REQUIRE(history.size() == 1);
    CHECK(history[0].at("sender") == "alice");
    CHECK(wire::FromBase64(history[0].at("payload").get<std::string>()) == Line("alice", "hello"));
    CHECK(chat.Ask("QueryDateMsgUrl", {{"topic", kHall}, {"start", 1000}, {"end", 1000}, {"limit", 10}}).size() == 1);
    CHECK(chat.Ask("QueryDateMsgUrl", {{"topic", kHall}, {"start", 1001}, {"end", 2000}, {"limit", 10}}).empty());

    bob.reset();
    CHECK(chat.server.Broker());
    // The broker's thread sees the client go in its own time.
    const auto gone = std::chrono::steady_clock::now() + std::chrono::duration<double>(kThreadPatience);
    while (chat.Ask("TopicCountUrl", {{"topic", kHall}}) != 1 && std::chrono::steady_clock::now() < gone) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    CHECK(chat.Ask("TopicCountUrl", {{"topic", kHall}}) == 1);
    CHECK(chat.Ask("QueryClientUrl", {{"client", {"bob"}}}).at("client")[0].at("online") == false);
}

TEST_CASE("a room's history is read only with a player's ticket, and a room of two only by its two members") {
    ChatServer chat;
    const std::string alice = chat.server.SignIn("alice"), bob = chat.server.SignIn("bob");
    const std::string mallory = chat.server.SignIn("mallory");
    const std::string twosome = std::string(kApp) + ":alice:bob";
    backend::ChatRooms rooms(chat.folder.Path() / "backend" / "chat.sqlite", kApp);
    rooms.AddLine(twosome, "alice", Line("alice", "just us"), 1000);
    rooms.AddLine(kHall, "alice", Line("alice", "hello all"), 1000);
    struct Reading {
        const char* what;
        std::string topic, ticket;
        bool served;
    };
    const Reading readings[] = {
        {"the world room by a player", kHall, mallory, true},
        {"the world room with no ticket", kHall, "", false},
        {"the world room with a made-up ticket", kHall, "0123456789abcdef", false},
        {"a room of two by one of them", twosome, alice, true},
        {"a room of two by the other", twosome, bob, true},
        {"a room of two by a third player", twosome, mallory, false},
        {"another's admin topic", std::string(kApp) + ":Server:alice", mallory, false},
    };
    for (const Reading& reading : readings) {
        const std::string what = reading.what;
        CAPTURE(what);
        for (const json& query : {json{{"topic", reading.topic}, {"start", 0}, {"end", 50}},
                                  json{{"topic", reading.topic}, {"start", 0}, {"end", 2000}, {"limit", 10}}}) {
            const char* name = query.contains("limit") ? "QueryDateMsgUrl" : "QueryRangeIndexMsgUrl";
            const json answer = chat.Envelope(name, query, reading.ticket);
            CHECK(answer.at("code") == (reading.served ? 2000 : 4804));
            CHECK(answer.value("data", json::array()).size() == (reading.served ? 1u : 0u));
        }
    }
}

TEST_CASE("what the world posts in a room reaches its members at once, and its history once") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    REQUIRE(alice->Subscribe(kHall));
    backend::ChatRooms rooms(chat.folder.Path() / "backend" / "chat.sqlite", kApp);
    rooms.AddLine(kHall, "rival", Line("rival", "Chat_LuckyGift|1"), 1000);
    REQUIRE(Heard(*alice, kHall, 1));
    CHECK(Contents(alice->PayloadsOn(kHall)) == std::vector<std::string>{"Chat_LuckyGift|1"});
    size_t kept = 0;
    for (const json& entry : chat.Ask("QueryRangeIndexMsgUrl", {{"topic", kHall}, {"start", 0}, {"end", 50}})) {
        kept += entry.at("sender") == "rival";
    }
    CHECK(kept == 1);
    // Passed on once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CHECK(alice->PayloadsOn(kHall).size() == 1);
}

TEST_CASE("the world's gifts come in the world room of the players' war zone, not in rooms made up by a name") {
    ChatServer chat;
    const std::vector<std::string> rooms = {kHall, "3017:hall:2", "3017:hall:made-up", "3017:hall:1:again"};
    const auto gifts = [&](const std::string& topic) {
        size_t posted = 0;
        for (const json& entry : chat.Ask("QueryRangeIndexMsgUrl", {{"topic", topic}, {"start", 0}, {"end", 50}}))
            posted += !entry.at("sender").get<std::string>().empty();
        return posted;
    };
    // A room's first reading starts its wait, and the reading after the wait has its gift.
    for (const std::string& topic : rooms) CHECK(gifts(topic) == 0);
    chat.server.ShiftClock(backend::RedEnvelopes::kPostEveryMillis + 1000);
    for (const std::string& topic : rooms) {
        CAPTURE(topic);
        CHECK(gifts(topic) == (topic == kHall ? 1 : 0));
    }
}

TEST_CASE("only the back end speaks on a player's admin topic, and a line is signed by whoever sends it") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    REQUIRE(bob->Subscribe(kHall));
    const std::string bobsAdmin = std::string(kApp) + ":Server:bob";

    alice->Publish(bobsAdmin, "a mute that alice made up");
    alice->Publish(kHall, Line("bob", "signed with bob's name"));
    alice->Publish(kHall, "no line at all");
    alice->Publish(kHall, Line("alice", "her own line"));
    chat.Backend()->Publish(bobsAdmin, "from the back end");

    REQUIRE(Heard(*bob, bobsAdmin, 1));
    REQUIRE(Heard(*bob, kHall, 1));
    CHECK(bob->PayloadsOn(bobsAdmin) == std::vector<std::string>{"from the back end"});
    CHECK(Contents(bob->PayloadsOn(kHall)) == std::vector<std::string>{"her own line"});

    BrokerClient stranger(chat.Url(), "3017:mallory", kApp, "guess");
    CHECK_FALSE(stranger.IsConnected());
}

TEST_CASE("a player hears only its own admin topic, however it subscribes another's") {
    ChatServer chat;
    const auto bob = chat.Player("bob");
    const auto mallory = chat.Player("mallory");
    const std::string bobsAdmin = std::string(kApp) + ":Server:bob";
    const std::string mallorysAdmin = std::string(kApp) + ":Server:mallory";
    // Its topics' levels are not split by "/", so a wildcard can only stand for a whole topic.
    for (const std::string& filter : {bobsAdmin, std::string("+"), std::string("#")}) mallory->Subscribe(filter);

    // Sent in this order on one link, so what reaches mallory of the first comes before the second.
    const auto backend = chat.Backend();
    backend->Publish(bobsAdmin, "bob's invitation");
    backend->Publish(mallorysAdmin, "mallory's own");
    REQUIRE(Heard(*bob, bobsAdmin, 1));
    REQUIRE(Heard(*mallory, mallorysAdmin, 1));
    CHECK(bob->PayloadsOn(bobsAdmin) == std::vector<std::string>{"bob's invitation"});
    CHECK(mallory->PayloadsOn(bobsAdmin).empty());
}

TEST_CASE("a player gets into the broker only under its own id, with the ticket of its account's last login") {
    ChatServer chat;
    const std::string url = chat.Url();
    const std::string first = chat.server.SignIn("alice");
    const std::string alices = chat.server.SignIn("alice");
    const std::string bobs = chat.server.SignIn("bob");
    struct Login {
        const char* what;
        std::string clientId, user, password;
        bool admitted;
    };
    const Login logins[] = {
        {"her own ticket", "3017:alice", kApp, alices, true},
        {"another's ticket", "3017:alice", kApp, bobs, false},
        {"her ticket under another's id", "3017:bob", kApp, alices, false},
        {"a ticket that a later login replaced", "3017:alice", kApp, first, false},
        {"the app id, once every player's password", "3017:alice", kApp, kApp, false},
        {"no password", "3017:alice", kApp, "", false},
        {"her ticket without the app's prefix", "alice", kApp, alices, false},
        {"her ticket as the back end's user", "3017:alice", chat.server.BrokerUser(), alices, false},
    };
    for (const Login& login : logins) {
        CAPTURE(login.what);
        BrokerClient client(url, login.clientId, login.user, login.password);
        CHECK(client.IsConnected() == login.admitted);
    }
}

TEST_CASE("a player's requests on its server topic are answered on its admin topic") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    const std::string alicesAdmin = std::string(kApp) + ":Server:alice";
    const auto ask = [&](const std::string& id, ChatAction action, const google::protobuf::Message& payload) {
        ChatMqttReq request;
        request.set_messageid(id);
        request.set_clientid("alice");
        request.set_action(action);
        request.mutable_payload()->PackFrom(payload);
        alice->Publish("server/alice", request.SerializeAsString());
    };
    const auto response = [&](size_t index) {
        REQUIRE(Heard(*alice, alicesAdmin, index + 1));
        ChatMqttResp envelope;
        REQUIRE(envelope.ParseFromString(alice->PayloadsOn(alicesAdmin)[index]));
        return envelope;
    };

    ReqGetSimpleId simple;
    simple.set_originid("alice:bob");
    ask("first", GetSimpleId, simple);
    const ChatMqttResp shortId = response(0);
    CHECK(shortId.messageid() == "first");
    RespGetSimpleId given;
    REQUIRE(shortId.payload().UnpackTo(&given));
    CHECK_FALSE(given.simpleid().empty());

    ReqGetOriginId origin;
    origin.set_simpleid(given.simpleid());
    ask("second", GetOriginId, origin);
    RespGetOriginId found;
    REQUIRE(response(1).payload().UnpackTo(&found));
    CHECK(found.originid() == "alice:bob");

    // The inviter is the publisher, whatever the invitation claims.
    ReqTopicInvite invitation;
    invitation.set_myclientid("carol");
    invitation.set_inviteeclientid("bob");
    invitation.set_topicid("3017:alice:bob");
    ask("third", TopicInvite, invitation);
    const std::string bobsAdmin = std::string(kApp) + ":Server:bob";
    REQUIRE(Heard(*bob, bobsAdmin, 1));
    ChatMqttResp notice;
    REQUIRE(notice.ParseFromString(bob->PayloadsOn(bobsAdmin)[0]));
    CHECK(notice.action() == CallMe);
    NotifyCallMe offer;
    REQUIRE(notice.payload().UnpackTo(&offer));
    CHECK(offer.clientid() == "alice");
    CHECK(offer.topicid() == "3017:alice:bob");

    // Nobody asks in another's name.
    bob->Publish("server/alice", "");
    ask("fourth", GetSimpleId, simple);
    CHECK(response(3).messageid() == "fourth");
}

TEST_CASE("an automatic room fills up to its limit, and then the next one opens") {
    ChatServer chat;
    const auto pick = [&] {
        return chat.Ask("FindAvailableTopicUrl", {{"topicPrefix", "3017:mCoin1000"}, {"num", 2}})
            .at("roomId")
            .get<std::string>();
    };
    const std::string first = pick();
    CHECK(first == "3017:mCoin1000:1");
    const auto alice = chat.Player("alice");
    REQUIRE(alice->Subscribe(first));
    CHECK(pick() == first);
    const auto bob = chat.Player("bob");
    REQUIRE(bob->Subscribe(first));
    CHECK(pick() == "3017:mCoin1000:2");

    const json rooms = chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "3017:mCoin"}, {"num", 100}});
    CHECK(rooms == json::array({{{"num", 2}, {"roomId", first}}}));
    // A prefix is text: "_" and "%" stand for themselves.
    CHECK(chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "3017:m%"}, {"num", 100}}).empty());
    CHECK(chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "3017:"}, {"num", 100}}).size() == 1);
    // A room of a longer prefix that begins alike, waiting for its second player, is not one of these.
    const auto carol = chat.Player("carol");
    REQUIRE(carol->Subscribe("3017:mCoin10000:1"));
    CHECK(pick() == "3017:mCoin1000:2");
}

TEST_CASE("the game's chat routes give players' summaries, enciphered with the chat key") {
    ChatServer chat;
    WireClient device(chat.server.Settings().port, chat.server.Settings().publicKey, "device-one",
                      [&] { chat.server.Poll(); });
    const std::string uuid = device.LogIn();
    const backend::ClientSettings settings = chat.server.Settings();

    com::velkgames::chat::entity::ReqSimplePlayerInfo asked;
    asked.add_uuid("nobody");
    asked.add_uuid(uuid);
    const auto answer = chat.http.Post(
        "/chat/getPlayerInfo", *wire::AesEncryptToBase64(asked.SerializeAsString(), settings.chatKey, settings.httpIv),
        "text/plain");
    REQUIRE(answer);
    com::velkgames::chat::entity::RespSimplePlayerInfo reply;
    REQUIRE(reply.ParseFromString(*wire::AesDecryptFromBase64(answer->body, settings.chatKey, settings.httpIv)));
    CHECK(reply.success());
    REQUIRE(reply.info_size() == 1);
    CHECK(reply.info(0).uuid() == uuid);
    CHECK(reply.info(0).monthcardindex() == 0);

    const auto refused = chat.http.Post("/chat/getPlayerInfo", "not enciphered", "text/plain");
    REQUIRE(refused);
    REQUIRE(reply.ParseFromString(*wire::AesDecryptFromBase64(refused->body, settings.chatKey, settings.httpIv)));
    CHECK_FALSE(reply.success());

    const auto admins = chat.http.Get("/chat/adminlist");
    REQUIRE(admins);
    com::velkgames::chat::entity::AdminList list;
    CHECK(list.ParseFromString(*wire::AesDecryptFromBase64(admins->body, settings.chatKey, settings.httpIv)));
}

TEST_CASE("a broker that dies comes back on its port, and a kept-down one when it is started") {
    ChatServer chat;
    backend::ChatBroker& broker = *chat.server.Broker();
    const std::string url = broker.Url();

    broker.Kill();
    CHECK_THROWS(BrokerClient(url, "3017:alice", kApp, kApp));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kThreadPatience);
    while (!broker.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    REQUIRE(broker.IsRunning());
    CHECK(broker.Url() == url);
    CHECK(chat.Player("alice")->IsConnected());

    broker.Kill(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CHECK_FALSE(broker.IsRunning());
    broker.Start();
    CHECK(broker.IsRunning());
    CHECK(chat.Player("bob")->IsConnected());
}

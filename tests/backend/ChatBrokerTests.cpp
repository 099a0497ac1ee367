/*
 * Runs a whole back end in a temporary folder and drives its chat from both sides: players' links
 * to the message broker, and HTTP requests to the chat service. A test builds its own ChatServer,
 * signs players in, lets them subscribe and publish, then compares what the links received with
 * what the service answers. Deliveries come on other threads, so the tests wait with Heard or
 * RefusalsHeard before they look. That something did not arrive is shown by waiting for a later
 * message, or by a short pause, and then checking the exact contents.
 */
#include <doctest/doctest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend/Backend.h"
#include "backend/ServerRig.h"
#include "backend/chat/ChatBroker.h"
#include "backend/chat/ChatRooms.h"
#include "backend/chat/ChatRules.h"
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

// Serves both as the prefix of topics and client ids, as in "3017:alice", and as the user name of
// a player's broker login.
constexpr const char* kApp = "3017";
constexpr const char* kHall = "3017:hall:1";

// One back end with its broker, and an HTTP client for its chat service. The members are built in
// the order they are declared: the server needs the folder's path, and the HTTP client needs the
// server's settings. They go in reverse, so the server is gone before its folder.
struct ChatServer {
    ChatServer()
        : server(backend::BackendOptions{.dataFolder = folder.Path(),
                                         .assetFolder = engine::InstallFolder() / "assets",
                                         .keys = TestServerKeys()}),
          http(server.Settings().httpRoot) {
        // The other methods use the broker without checking it, so a back end that came up without
        // one ends the test here.
        REQUIRE(server.Broker());
    }

    std::string Url() { return server.Broker()->Url(); }
    /// A player's connection, as the chat client makes it: on its admin topic from the start.
    std::unique_ptr<BrokerClient> Player(const std::string& uuid) {
        // Signs the player in anew on each call and uses the ticket as the password. A ticket
        // taken for the same player earlier no longer opens the broker afterwards.
        auto client = std::make_unique<BrokerClient>(Url(), std::string(kApp) + ":" + uuid, kApp, server.SignIn(uuid));
        REQUIRE(client->IsConnected());
        REQUIRE(client->Subscribe(std::string(kApp) + ":Server:" + uuid));
        return client;
    }
    // A link with the back end's own user and secret, for publishing on players' admin topics,
    // which a player's link cannot do.
    std::unique_ptr<BrokerClient> Backend() {
        auto client = std::make_unique<BrokerClient>(Url(), "backend-test", server.BrokerUser(), server.BrokerSecret());
        REQUIRE(client->IsConnected());
        return client;
    }
    /// The chat service's answer, as a player whose session has that ticket asks (none without).
    json Envelope(const std::string& name, json body, const std::string& ticket) {
        // The body is taken by value, so adding the app id leaves the caller's query as it was and
        // a table of queries can be reused.
        body["appId"] = kApp;
        const std::string url = server.Settings().chatUrls.at(name);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        // The settings hold whole addresses while the HTTP client already has the root, so the
        // root's length is cut off the front and only the path is posted.
        const auto answer =
            http.Post(url.substr(server.Settings().httpRoot.size()), headers, body.dump(), "application/json");
        // This fails only when no HTTP answer came at all. A refusal by the chat service arrives
        // as a normal answer whose "code" tells it, so callers must check the code.
        REQUIRE(answer);
        return json::parse(answer->body);
    }
    /// The `data` of the chat service's answer to a player of the world; fails the test unless its code is 2000.
    json Ask(const std::string& name, json body) {
        // The first call signs "reader" in and later ones reuse the ticket. A test that hands this
        // field to Envelope itself must have called Ask before; until then it is empty, which
        // means no ticket.
        if (reader.empty()) reader = server.SignIn("reader");
        const json envelope = Envelope(name, std::move(body), reader);
        REQUIRE(envelope.at("code") == 2000);
        // An answer without "data" gives a JSON null here instead of throwing.
        return envelope.value("data", json());
    }

    // Must stay ahead of the server, whose settings take this folder's path while it is being
    // built.
    TempFolder folder;
    backend::Backend server;
    httplib::Client http;
    std::string reader;
};

// Builds a serialized chat line with predictable fields: the sending time is 1000, and the id
// joins sender and content, so "hello" from alice has the id "alice-hello". The date queries and
// the check of a refusal's message id rely on both.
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

// Payloads that do not parse as a line are skipped, so the result can be shorter than the input.
// The order of the rest is kept.
std::vector<std::string> Contents(const std::vector<std::string>& payloads) {
    std::vector<std::string> contents;
    for (const std::string& payload : payloads) {
        MqttMsg line;
        if (line.ParseFromString(payload)) contents.push_back(line.content());
    }
    return contents;
}

// Counts what the link has received on the topic since it was made, not since the last wait. After
// one line has been awaited, the wait for the next must ask for 2. Gives false if the count is not
// reached in time.
bool Heard(BrokerClient& client, const std::string& topic, size_t count) {
    return client.WaitFor([&](const std::vector<BrokerClient::Received>& received) {
        return static_cast<size_t>(std::ranges::count(received, topic, &BrokerClient::Received::topic)) >= count;
    });
}

/// The lines of a room's history, as a member reads them.
std::vector<std::string> Kept(ChatServer& chat, const std::string& topic, const std::string& ticket) {
    std::vector<std::string> payloads;
    // The range is one of positions in the history, not of times. The ticket must be that of
    // someone who may read the room, or the code is not 2000 and the test ends.
    const json envelope =
        chat.Envelope("QueryRangeIndexMsgUrl", {{"topic", topic}, {"start", 0}, {"end", 1000}}, ticket);
    REQUIRE(envelope.at("code") == 2000);
    // A payload travels as Base64 inside the JSON and is decoded to the serialized line that
    // Contents can parse.
    for (const json& entry : envelope.at("data"))
        payloads.push_back(wire::FromBase64(entry.at("payload").get<std::string>()).value());
    return Contents(payloads);
}

/// The broker's refusals of a player's lines, among what reached it on its admin topic.
std::vector<ChatMqttResp> Refusals(const std::vector<BrokerClient::Received>& received) {
    std::vector<ChatMqttResp> refusals;
    for (const BrokerClient::Received& one : received) {
        ChatMqttResp answer;
        // The topic is tested before the payload is parsed, since bytes of another kind of message
        // could happen to parse as an answer. The action then sets refusals apart from other
        // answers on the admin topic.
        if (one.topic.starts_with(std::string(kApp) + ":Server:") && answer.ParseFromString(one.payload) &&
            answer.action() == MuteClient) {
            refusals.push_back(answer);
        }
    }
    return refusals;
}

/// Until the player has heard of that many refusals; gives them all.
std::vector<ChatMqttResp> RefusalsHeard(BrokerClient& client, size_t count) {
    // The condition fills this list as a side effect each time it is tried. If the wait runs out,
    // the list holds what was found so far, so callers check its size. A count of 0 is met at once
    // and gives the refusals received up to now.
    std::vector<ChatMqttResp> refusals;
    client.WaitFor([&](const std::vector<BrokerClient::Received>& received) {
        refusals = Refusals(received);
        return refusals.size() >= count;
    });
    return refusals;
}

}  // namespace

TEST_CASE("the chat service counts a room's members as the broker sees them, and keeps what they say") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    auto bob = chat.Player("bob");
    REQUIRE(alice->Subscribe(kHall));
    REQUIRE(bob->Subscribe(kHall));

    // The asking "reader" has only a ticket and no broker link, so it does not add to the two
    // members.
    CHECK(chat.Ask("TopicCountUrl", {{"topic", kHall}}) == 2);
    std::vector<std::string> members;
    for (const json& member : chat.Ask("TopicSubListUrl", {{"topic", kHall}})) members.push_back(member.at("clientId"));
    // Members come under their bare ids, without the app prefix their links logged in with.
    CHECK(members == std::vector<std::string>{"alice", "bob"});
    // The answer follows the order of the question, and an id that never connected still gets an
    // entry, marked offline.
    const json online = chat.Ask("QueryClientUrl", {{"client", {"bob", "carol"}}}).at("client");
    CHECK(online[0] == json{{"clientId", "bob"}, {"online", true}});
    CHECK(online[1] == json{{"clientId", "carol"}, {"online", false}});

    alice->Publish(kHall, Line("alice", "typing", MqttMsg::Types::InputStart));
    alice->Publish(kHall, Line("alice", "hello"));
    // Bob must get two messages, because the typing notice is passed on just like the line.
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
    // Both ends of the date range count: the line's time is 1000, so 1000 to 1000 finds it and
    // 1001 to 2000 does not.
    CHECK(chat.Ask("QueryDateMsgUrl", {{"topic", kHall}, {"start", 1000}, {"end", 1000}, {"limit", 10}}).size() == 1);
    CHECK(chat.Ask("QueryDateMsgUrl", {{"topic", kHall}, {"start", 1001}, {"end", 2000}, {"limit", 10}}).empty());

    // Destroying the client closes bob's link. The subscription is not given up first, so the
    // broker has to notice the loss by itself.
    bob.reset();
    CHECK(chat.server.Broker());
    // The broker's thread sees the client go in its own time.
    const auto gone = std::chrono::steady_clock::now() + std::chrono::duration<double>(kThreadPatience);
    // Ends when the count has dropped to 1 or the patience has run out. The loop does not judge;
    // the check after it does.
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
    // Opens the same database file that the running server uses, so lines can be put in a room's
    // history without any broker link.
    backend::ChatRooms rooms(chat.folder.Path() / "backend" / "chat.sqlite", kApp);
    rooms.AddLine(twosome, "alice", Line("alice", "just us"), 1000);
    rooms.AddLine(kHall, "alice", Line("alice", "hello all"), 1000);
    // One row of the table: who reads which room with which ticket, and whether the service hands
    // over the history.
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
        // Both ways to read a history must keep the same rule, so every row is tried by position
        // and by date. The date range 0 to 2000 covers the stored lines' time of 1000.
        for (const json& query : {json{{"topic", reading.topic}, {"start", 0}, {"end", 50}},
                                  json{{"topic", reading.topic}, {"start", 0}, {"end", 2000}, {"limit", 10}}}) {
            // Only the query by date carries a limit, so its presence tells which service address
            // the query belongs to.
            const char* name = query.contains("limit") ? "QueryDateMsgUrl" : "QueryRangeIndexMsgUrl";
            const json answer = chat.Envelope(name, query, reading.ticket);
            // A refused reading has code 4804 and counts as zero entries here; a served one has
            // the single line put in above.
            CHECK(answer.at("code") == (reading.served ? 2000 : 4804));
            CHECK(answer.value("data", json::array()).size() == (reading.served ? 1u : 0u));
        }
    }
}

TEST_CASE("what the world posts in a room reaches its members at once, and its history once") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    // Alice subscribes before the line is added, so that she is a member at the moment it is
    // posted.
    REQUIRE(alice->Subscribe(kHall));
    backend::ChatRooms rooms(chat.folder.Path() / "backend" / "chat.sqlite", kApp);
    // The line is written to the store directly, not published, yet it has to come out at alice's
    // broker link as well.
    rooms.AddLine(kHall, "rival", Line("rival", "Chat_LuckyGift|1"), 1000);
    REQUIRE(Heard(*alice, kHall, 1));
    CHECK(Contents(alice->PayloadsOn(kHall)) == std::vector<std::string>{"Chat_LuckyGift|1"});
    // Entries of other senders may stand in the world room, so only the rival's are counted; the
    // comparison adds 1 or 0 for each entry.
    size_t kept = 0;
    for (const json& entry : chat.Ask("QueryRangeIndexMsgUrl", {{"topic", kHall}, {"start", 0}, {"end", 50}})) {
        kept += entry.at("sender") == "rival";
    }
    CHECK(kept == 1);
    // Passed on once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CHECK(alice->PayloadsOn(kHall).size() == 1);
}

TEST_CASE("the world's gifts come in the world room of the players' war zone, and rooms made up by a name are none") {
    ChatServer chat;
    // Every reading goes through the chat service, and the reading itself matters: the first call
    // starts the room's wait, so it cannot be left out.
    const auto gifts = [&] {
        size_t posted = 0;
        for (const json& entry : chat.Ask("QueryRangeIndexMsgUrl", {{"topic", kHall}, {"start", 0}, {"end", 50}}))
            posted += !entry.at("sender").get<std::string>().empty();
        return posted;
    };
    // A room's first reading starts its wait, and the reading after the wait has its gift.
    CHECK(gifts() == 0);
    // Moves the server's clock just past the waiting time, with a second to spare, instead of
    // sleeping through it.
    chat.server.ShiftClock(backend::RedEnvelopes::kPostEveryMillis + 1000);
    CHECK(gifts() == 1);
    // Another zone's number, a word instead of a number and a name with one part too many are all
    // refused, though the ticket is a real player's.
    for (const std::string topic : {"3017:hall:2", "3017:hall:made-up", "3017:hall:1:again"}) {
        CAPTURE(topic);
        CHECK(chat.Envelope("QueryRangeIndexMsgUrl", {{"topic", topic}, {"start", 0}, {"end", 50}},
                            chat.server.SignIn("reader"))
                  .at("code") == 4804);
    }
}

TEST_CASE("only the back end speaks on a player's admin topic, and a line is signed by whoever sends it") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    REQUIRE(alice->Subscribe(kHall));
    REQUIRE(bob->Subscribe(kHall));
    const std::string bobsAdmin = std::string(kApp) + ":Server:bob";

    // Three messages that must not pass go out before one that must, on the same link. Once bob
    // has her own line, the ones before it in the world room have been dealt with, and the exact
    // comparisons below show that none came through.
    alice->Publish(bobsAdmin, "a mute that alice made up");
    alice->Publish(kHall, Line("bob", "signed with bob's name"));
    alice->Publish(kHall, "no line at all");
    alice->Publish(kHall, Line("alice", "her own line"));
    chat.Backend()->Publish(bobsAdmin, "from the back end");

    REQUIRE(Heard(*bob, bobsAdmin, 1));
    REQUIRE(Heard(*bob, kHall, 1));
    CHECK(bob->PayloadsOn(bobsAdmin) == std::vector<std::string>{"from the back end"});
    CHECK(Contents(bob->PayloadsOn(kHall)) == std::vector<std::string>{"her own line"});

    // A link with a password that is no ticket is not admitted, though its id and user name have
    // the right form.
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
    // Her own message, sent second, has already come, so bob's would be here too if it had been
    // passed to her.
    CHECK(mallory->PayloadsOn(bobsAdmin).empty());
}

TEST_CASE("a player gets into the broker only under its own id, with the ticket of its account's last login") {
    ChatServer chat;
    const std::string url = chat.Url();
    // The order matters: the second login of alice replaces the ticket of the first, which the
    // table then uses as the outdated one.
    const std::string first = chat.server.SignIn("alice");
    const std::string alices = chat.server.SignIn("alice");
    const std::string bobs = chat.server.SignIn("bob");
    struct Login {
        const char* what;
        std::string clientId, user, password;
        bool admitted;
    };
    // The first row is a correct login, and each other row changes exactly one of its id, user
    // name and password. A refusal can so be traced to that one value.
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
        // The link closes at the end of each round, so rows with the same client id do not meet in
        // the broker.
        BrokerClient client(url, login.clientId, login.user, login.password);
        CHECK(client.IsConnected() == login.admitted);
    }
}

TEST_CASE("a player's requests on its server topic are answered on its admin topic") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    const std::string alicesAdmin = std::string(kApp) + ":Server:alice";
    // Wraps a request in the common envelope, with the payload packed as a typed message, and
    // publishes it on alice's server topic. The message id is what ties an answer to its request.
    const auto ask = [&](const std::string& id, ChatAction action, const google::protobuf::Message& payload) {
        ChatMqttReq request;
        request.set_messageid(id);
        request.set_clientid("alice");
        request.set_action(action);
        request.mutable_payload()->PackFrom(payload);
        alice->Publish("server/alice", request.SerializeAsString());
    };
    // Gives the answer at that position, counted from 0 over the whole life of alice's admin
    // topic: position 1 waits for two messages. This works only while each request of hers brings
    // exactly one message there.
    const auto response = [&](size_t index) {
        REQUIRE(Heard(*alice, alicesAdmin, index + 1));
        ChatMqttResp envelope;
        REQUIRE(envelope.ParseFromString(alice->PayloadsOn(alicesAdmin)[index]));
        return envelope;
    };

    // The first two requests make a round trip: "alice:bob" is turned into a short id, and that
    // id, taken from the first answer, must lead back to "alice:bob".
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
    // The invitation reaches bob without any subscription in this test, because Player has put him
    // on his admin topic.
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
    // The first three requests took positions 0 to 2. Finding "fourth" at position 3 shows that
    // bob's message on her topic brought no answer ahead of it.
    CHECK(response(3).messageid() == "fourth");
}

TEST_CASE("an automatic room fills up to its limit, and then the next one opens") {
    ChatServer chat;
    // Asks for a room with a free place where "num" is the number of places, here 2. Asking takes
    // no place; subscribing does.
    const auto pick = [&] {
        return chat.Ask("FindAvailableTopicUrl", {{"topicPrefix", "3017:mCoin1000"}, {"num", 2}})
            .at("roomId")
            .get<std::string>();
    };
    // With no room open yet the first one gets number 1. It is still offered with alice alone in
    // it, and once bob has joined, the answer moves on to number 2.
    const std::string first = pick();
    CHECK(first == "3017:mCoin1000:1");
    const auto alice = chat.Player("alice");
    REQUIRE(alice->Subscribe(first));
    CHECK(pick() == first);
    const auto bob = chat.Player("bob");
    REQUIRE(bob->Subscribe(first));
    CHECK(pick() == "3017:mCoin1000:2");

    // The prefix comes as the quick start sends it, without the app id, and is a whole word of the rooms' names.
    const json rooms = chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "mCoin1000"}, {"num", 100}});
    // Number 2 has been named by the service but nobody has subscribed to it, so only the first
    // room is listed, with its two members.
    CHECK(rooms == json::array({{{"num", 2}, {"roomId", first}}}));
    // None of these may match: part of a word, a pattern character, nothing, the prefix with the
    // app id, and a longer word that begins alike but has no room yet.
    for (const char* prefix : {"mCoin", "m%", "", "3017:mCoin1000", "mCoin10000"}) {
        CAPTURE(prefix);
        CHECK(chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", prefix}, {"num", 100}}).empty());
    }
    // A room of a longer prefix that begins alike, waiting for its second player, is not one of these.
    const auto carol = chat.Player("carol");
    REQUIRE(carol->Subscribe("3017:mCoin10000:1"));
    // With loose matching, the room with one free place would be carol's; the answer must stay
    // with the shorter prefix's own rooms.
    CHECK(pick() == "3017:mCoin1000:2");
    CHECK(chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "mCoin10000"}, {"num", 100}}) ==
          json::array({{{"num", 1}, {"roomId", "3017:mCoin10000:1"}}}));
    CHECK(chat.Ask("FindTopicPrefixUrl", {{"topicPrefix", "mCoin1000"}, {"num", 100}}) == rooms);
    // Only the stakes' rooms fill by themselves.
    CHECK(
        chat.Envelope("FindAvailableTopicUrl", {{"topicPrefix", "3017:hall"}, {"num", 1500}}, chat.reader).at("code") ==
        4804);
}

TEST_CASE("the game's chat routes give players' summaries, enciphered with the chat key") {
    ChatServer chat;
    WireClient device(chat.server.Settings().port, chat.server.Settings().publicKey, "device-one",
                      [&] { chat.server.Poll(); });
    const std::string uuid = device.LogIn();
    const backend::ClientSettings settings = chat.server.Settings();

    com::velkgames::chat::entity::ReqSimplePlayerInfo asked;
    // The unknown id goes first to show that it is left out of the reply: two ids are asked for
    // and one summary comes back.
    asked.add_uuid("nobody");
    asked.add_uuid(uuid);
    // Request and reply are both enciphered with the chat key and the shared HTTP vector, then
    // written as Base64, so the reply is undone the same way.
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

    // A body that cannot be deciphered still gets an HTTP answer, itself enciphered, whose success
    // flag is false. Parsing clears the message first, so nothing of the earlier reply is left in
    // it.
    const auto refused = chat.http.Post("/chat/getPlayerInfo", "not enciphered", "text/plain");
    REQUIRE(refused);
    REQUIRE(reply.ParseFromString(*wire::AesDecryptFromBase64(refused->body, settings.chatKey, settings.httpIv)));
    CHECK_FALSE(reply.success());

    const auto admins = chat.http.Get("/chat/adminlist");
    REQUIRE(admins);
    com::velkgames::chat::entity::AdminList list;
    // Asks only that the list deciphers and parses; its contents are not judged.
    CHECK(list.ParseFromString(*wire::AesDecryptFromBase64(admins->body, settings.chatKey, settings.httpIv)));
}

TEST_CASE("a broker that dies comes back on its port, and a kept-down one when it is started") {
    ChatServer chat;
    backend::ChatBroker& broker = *chat.server.Broker();
    // Noted before the broker is ended, to compare with its address after the restart.
    const std::string url = broker.Url();

    // Without an argument the broker is brought back by itself. With true, as further down, it
    // stays down until Start is called.
    broker.Kill();
    // The port stays open, but a link gets no further than its login.
    CHECK_FALSE(BrokerClient(url, "3017:alice", kApp, kApp).IsConnected());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kThreadPatience);
    while (!broker.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    REQUIRE(broker.IsRunning());
    // The address must not change, since clients hold on to the one they were given.
    CHECK(broker.Url() == url);
    CHECK(chat.Player("alice")->IsConnected());

    broker.Kill(true);
    // Leaves time for a restart that must not happen; checking right after the kill would prove
    // nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CHECK_FALSE(broker.IsRunning());
    // Nothing is awaited after Start, so it must return with the broker already running.
    broker.Start();
    CHECK(broker.IsRunning());
    CHECK(chat.Player("bob")->IsConnected());
}

TEST_CASE("a player hears and speaks only in its own rooms: the world room, its rooms of two, a quick start of two") {
    ChatServer chat;
    const std::string twosome = "3017:alice:bob", quick = "3017:mCoin1000:1";
    auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    const auto mallory = chat.Player("mallory");
    // Alice and bob take both places of the quick start before mallory tries, so that room is full
    // for her.
    for (BrokerClient* member : {alice.get(), bob.get()}) {
        for (const std::string& room : {twosome, quick, std::string(kHall)}) REQUIRE(member->Subscribe(room));
    }
    // Whatever mallory subscribes, only the world room is hers.
    for (const std::string filter : {"#", "+", "3017:alice:bob/#", "3017:hall:2", "3017:made-up", "3017:bob:alice"})
        mallory->Subscribe(filter);
    // The subscription itself is reported as done although she is no member: the broker does not
    // refuse it here, it just passes her nothing from these rooms.
    REQUIRE(mallory->Subscribe(twosome));
    REQUIRE(mallory->Subscribe(quick));
    REQUIRE(mallory->Subscribe(kHall));
    mallory->Publish(twosome, Line("mallory", "into their room"));
    mallory->Publish(quick, Line("mallory", "into their quick start"));
    mallory->Publish("3017:hall:2", Line("mallory", "into another zone"));
    mallory->Publish("3017:bob:mallory", Line("mallory", "into a room of two that she never joined"));
    // Her one permitted line goes last, so that its arrival shows the four before it have been
    // handled.
    mallory->Publish(kHall, Line("mallory", "hello all"));
    alice->Publish(twosome, Line("alice", "just us"));
    alice->Publish(quick, Line("alice", "ready"));
    alice->Publish(kHall, Line("alice", "hello too"));

    // What each link sent reaches the others in its order: the last line of each has come, and so has all before it.
    REQUIRE(bob->WaitFor([](const auto& received) { return received.size() >= 4; }));
    // Two lines, because a sender hears its own line in the room as well.
    REQUIRE(Heard(*mallory, kHall, 2));
    std::vector<std::string> world = Contents(bob->PayloadsOn(kHall));
    // The two lines come from different links, whose order against each other is not fixed, so
    // they are sorted before the comparison.
    std::ranges::sort(world);
    CHECK(world == std::vector<std::string>{"hello all", "hello too"});
    CHECK(Contents(bob->PayloadsOn(twosome)) == std::vector<std::string>{"just us"});
    CHECK(Contents(bob->PayloadsOn(quick)) == std::vector<std::string>{"ready"});
    CHECK(mallory->PayloadsOn(twosome).empty());
    CHECK(mallory->PayloadsOn(quick).empty());
    // The history must agree with what was passed on: mallory's line to the room of two is not
    // kept either.
    CHECK(Kept(chat, twosome, chat.server.SignIn("bob")) == std::vector<std::string>{"just us"});

    // The quick start holds two: a third waits outside until one of them leaves.
    CHECK(chat.Ask("TopicCountUrl", {{"topic", quick}}) == 2);
    const auto carol = chat.Player("carol");
    // This subscription succeeds too, yet the count stays at 2, so carol has no place.
    REQUIRE(carol->Subscribe(quick));
    CHECK(chat.Ask("TopicCountUrl", {{"topic", quick}}) == 2);
    alice.reset();
    // Waits for the broker to notice that alice's link is gone: up to 100 tries, 20 milliseconds
    // apart, so about two seconds plus the time of the requests.
    for (int tries = 0; tries < 100 && chat.Ask("TopicCountUrl", {{"topic", quick}}) != 1; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The place that came free is not given to her earlier subscription: the count went down to 1
    // while she was waiting. She has to subscribe again to get it.
    REQUIRE(carol->Subscribe(quick));
    CHECK(chat.Ask("TopicCountUrl", {{"topic", quick}}) == 2);
    carol->Publish(quick, Line("carol", "here now"));
    // Bob's first line in this room was "ready", so carol's is the second.
    CHECK(Heard(*bob, quick, 2));
}

TEST_CASE("the chat service answers only a player's ticket, and lists only that player's rooms") {
    ChatServer chat;
    const std::string twosome = "3017:alice:bob";
    const auto alice = chat.Player("alice");
    // A room of two is granted only with another player.
    chat.server.SignIn("bob");
    REQUIRE(alice->Subscribe(twosome));
    REQUIRE(alice->Subscribe(kHall));
    // Alice's new login replaces the ticket her link came in with, but the link stays open: the
    // last check still counts her in the room.
    const std::string alices = chat.server.SignIn("alice"), mallorys = chat.server.SignIn("mallory");
    struct Query {
        const char* what;
        const char* name;
        json body;
        std::string ticket;
        int code;
    };
    // The same question is put by a member, by a third player and without a valid ticket, so that
    // the code depends on who asks and not on the query.
    const Query queries[] = {
        {"a room of two counted by one of them", "TopicCountUrl", {{"topic", twosome}}, alices, 2000},
        {"a room of two counted by a third", "TopicCountUrl", {{"topic", twosome}}, mallorys, 4804},
        {"the world room counted with no ticket", "TopicCountUrl", {{"topic", kHall}}, "", 4804},
        {"a room of two's members by a third", "TopicSubListUrl", {{"topic", twosome}}, mallorys, 4804},
        {"the world room's members with a made-up ticket", "TopicSubListUrl", {{"topic", kHall}}, "made-up", 4804},
        {"the world room's members by a player", "TopicSubListUrl", {{"topic", kHall}}, mallorys, 2000},
        {"who is on, with no ticket", "QueryClientUrl", {{"client", {"alice"}}}, "", 4804},
        {"a quick start, with no ticket",
         "FindAvailableTopicUrl",
         {{"topicPrefix", "3017:mCoin1000"}, {"num", 2}},
         "",
         4804},
        {"rooms by prefix, with no ticket",
         "FindTopicPrefixUrl",
         {{"topicPrefix", "mCoin1000"}, {"num", 100}},
         "",
         4804},
    };
    for (const Query& query : queries) {
        CAPTURE(query.what);
        const json answer = chat.Envelope(query.name, query.body, query.ticket);
        CHECK(answer.at("code") == query.code);
        // A refusal must carry no "data" at all, not even an empty list.
        if (query.code != 2000) CHECK_FALSE(answer.contains("data"));
    }
    // A search lists the rooms of two of the one who asks only.
    CHECK(chat.Envelope("FindTopicPrefixUrl", {{"topicPrefix", "alice"}, {"num", 100}}, mallorys).at("data").empty());
    // Only alice has subscribed, so the room of two is listed with one member.
    CHECK(chat.Envelope("FindTopicPrefixUrl", {{"topicPrefix", "alice"}, {"num", 100}}, alices).at("data") ==
          json::array({{{"num", 1}, {"roomId", twosome}}}));
}

TEST_CASE(
    "the broker takes a line within the chat's length and at a player's pace, and tells the sender what it "
    "refuses") {
    using namespace backend::chat_rules;
    ChatServer chat;
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    const auto carol = chat.Player("carol");
    for (BrokerClient* player : {alice.get(), bob.get(), carol.get()}) REQUIRE(player->Subscribe(kHall));
    std::string longest;
    // One character of four UTF-8 bytes is added per round, so the longest line has four times as
    // many bytes as characters. That it passes, and fails with one more "!", shows that the limit
    // counts characters.
    for (size_t character = 0; character < kLongestLine; ++character) longest += "\xF0\x9F\x98\x80";
    alice->Publish(kHall, Line("alice", longest));
    alice->Publish(kHall, Line("alice", longest + "!"));
    // Lines of many MiB go each on a link of its own, which the broker drops for such a packet.
    for (const size_t mebibytes : {8, 64}) {
        // A sender of its own for each size, apart from the carol who listens, so losing this link
        // costs the rest of the test nothing.
        const auto sender = chat.Player("carol" + std::to_string(mebibytes));
        MqttMsg huge;
        huge.set_sender("carol" + std::to_string(mebibytes));
        // Shifting by 20 bits turns mebibytes into bytes: 8 becomes 8388608.
        huge.set_content(std::string(mebibytes << 20, 'x'));
        try {
            sender->Publish(kHall, huge.SerializeAsString());
        } catch (const std::exception& cut) {
            // The link may be gone before the whole packet is out.
            MESSAGE("the broker ended the link mid-packet: ", cut.what());
        }
    }
    alice->Publish(kHall, Line("alice", "after the long ones"));
    REQUIRE(Heard(*bob, kHall, 2));
    // Of alice's three lines only the one that is too long by a character is refused, so there is
    // exactly one refusal.
    REQUIRE(RefusalsHeard(*alice, 1).size() == 1);
    // Gives late messages time to arrive, so that the exact comparison also shows that no
    // oversized line got through.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CHECK(Contents(bob->PayloadsOn(kHall)) == std::vector<std::string>{longest, "after the long ones"});
    const ChatMqttResp tooLong = RefusalsHeard(*alice, 1).at(0);
    CHECK(tooLong.msg() == kTooLong);
    CHECK_FALSE(tooLong.success());
    // The refusal names the line by its message id, which Line made of sender and content.
    CHECK(tooLong.messageid() == "alice-" + longest + "!");

    // A flood: a burst is taken, the rest refused, and the sender hears so once, with the time of its next line.
    std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerEveryMillis + 100));
    const auto start = std::chrono::steady_clock::now();
    for (int line = 0; line < 3000; ++line) alice->Publish(kHall, Line("alice", "flood " + std::to_string(line)));
    // The lines leave on the link's own thread, in order: the broker's answer to a subscription sent after them says
    // that it has read the whole flood, which on a slow machine goes on well after the last Publish returns.
    REQUIRE(alice->Subscribe(kHall));
    // Covers the time until the broker has read the flood, not just until it was handed over,
    // because the limits below grow with it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<ChatMqttResp> answers = RefusalsHeard(*alice, 2);
    REQUIRE(answers.size() >= 2);
    // Position 0 is still the refusal of the long line, so the flood's first one is at position 1.
    const ChatMqttResp& tooFast = answers.at(1);
    CHECK(tooFast.msg() == kTooFast);
    NotifyMuteMe wait;
    REQUIRE(tooFast.payload().UnpackTo(&wait));
    CHECK(wait.topicid() == kHall);
    // The time given must lie ahead, but never by more than the pace of one line.
    CHECK(wait.muteuntil() > wait.createdat());
    CHECK(wait.muteuntil() - wait.createdat() <= kLineEveryMillis);
    // The flood's later lines take each line that the pace gives back, so a line is taken again once the longest such
    // wait has passed since the flood's last line.
    std::this_thread::sleep_for(std::chrono::milliseconds(kLineEveryMillis + 100));
    alice->Publish(kHall, Line("alice", "patient"));
    // Looks at the newest message alone: "patient" was sent after the flood, so when it has come,
    // the accepted lines of the flood have come before it.
    REQUIRE(bob->WaitFor([](const auto& received) {
        return !received.empty() && Contents({received.back().payload}) == std::vector<std::string>{"patient"};
    }));
    const std::vector<std::string> heard = Contents(bob->PayloadsOn(kHall));
    const auto flood = std::ranges::count_if(heard, [](const std::string& line) { return line.starts_with("flood"); });
    CAPTURE(seconds);
    CHECK(flood >= kBurstLines - 1);
    // The burst, one line to spare, and what the pace gives back meanwhile. If the flood took 2
    // seconds, that is 2000 divided by kLineEveryMillis more lines.
    CHECK(flood <= kBurstLines + 1 + static_cast<long>(seconds * 1000 / kLineEveryMillis));
    // The history holds the very lines that bob heard, in the same order, so refused lines were
    // not kept.
    CHECK(Kept(chat, kHall, chat.server.SignIn("bob")) == heard);
    // The refusals may grow by about one a second: for a flood of 1.5 seconds the limit is 2 + 1 +
    // 1 = 4, far fewer than the lines refused.
    CHECK(RefusalsHeard(*alice, 0).size() <= 2 + static_cast<size_t>(seconds) + 1);
}

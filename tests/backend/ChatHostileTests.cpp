// A hostile client of the chat, speaking MQTT byte by byte, so that it can send what no library of ours would: either
// protocol version, wills, retained and persistent sessions, shared subscriptions, any topic and any flags.

#include <doctest/doctest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/Backend.h"
#include "backend/ServerRig.h"
#include "backend/chat/ChatBroker.h"
#include "backend/chat/ChatRules.h"
#include "backend/store/Database.h"
#include "engine/platform/Folders.h"
#include "net/wire/Socket.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "support/TempFolder.h"

namespace {

using Wall = std::chrono::steady_clock;

constexpr const char* kApp = "3017";
constexpr const char* kHall = "3017:hall:1";

std::string Text(std::string_view text) {
    std::string bytes{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)};
    return bytes.append(text);
}

std::string Packet(uint8_t type, std::string_view body) {
    std::string bytes(1, static_cast<char>(type));
    size_t length = body.size();
    do {
        uint8_t digit = length % 128;
        length /= 128;
        if (length > 0) digit |= 0x80;
        bytes += static_cast<char>(digit);
    } while (length > 0);
    return bytes.append(body);
}

struct Will {
    std::string topic;
    std::string payload;
    int qos = 0;
    bool retain = false;
};

struct Login {
    std::string clientId;
    std::optional<std::string> user;
    std::optional<std::string> password;
    int version = 4;
    bool clean = true;
    /// MQTT 5's session expiry interval, when the login names one.
    std::optional<uint32_t> sessionExpiry;
    std::optional<Will> will;
};

/// One MQTT link, sent and read by hand.
class RawMqtt {
public:
    struct Publish {
        std::string topic;
        std::string payload;
        bool retained = false;
    };

    RawMqtt(int port, const Login& login) : mVersion_(login.version) {
        mSocket_ = wire::Socket::Connect("127.0.0.1", port);
        REQUIRE(mSocket_.PollConnect(5000).canWrite);
        std::string body = Text("MQTT") + static_cast<char>(login.version);
        uint8_t flags = login.clean ? 0x02 : 0;
        if (login.will) flags |= 0x04 | (login.will->qos << 3) | (login.will->retain ? 0x20 : 0);
        if (login.user) flags |= 0x80;
        if (login.password) flags |= 0x40;
        body += static_cast<char>(flags);
        body += std::string("\x00\x3c", 2);
        if (V5() && login.sessionExpiry) {
            const uint32_t expiry = *login.sessionExpiry;
            body += std::string{'\x05',
                                '\x11',
                                static_cast<char>(expiry >> 24),
                                static_cast<char>(expiry >> 16),
                                static_cast<char>(expiry >> 8),
                                static_cast<char>(expiry)};
        } else if (V5()) {
            body += '\0';
        }
        body += Text(login.clientId);
        if (login.will) {
            if (V5()) body += '\0';
            body += Text(login.will->topic) + Text(login.will->payload);
        }
        if (login.user) body += Text(*login.user);
        if (login.password) body += Text(*login.password);
        Send(Packet(0x10, body));
        const auto answer = Next(0x20);
        accepted = answer && answer->size() >= 2 && (*answer)[1] == 0;
    }

    bool V5() const { return mVersion_ == 5; }

    /// The codes that the broker's acknowledgement gives, one for each filter.
    std::vector<uint8_t> Subscribe(const std::vector<std::string>& filters, int qos = 0) {
        const uint16_t id = ++mNextId_;
        std::string body{static_cast<char>(id >> 8), static_cast<char>(id & 0xFF)};
        if (V5()) body += '\0';
        for (const std::string& filter : filters) body += Text(filter) + static_cast<char>(qos);
        Send(Packet(0x82, body));
        const auto answer = Next(0x90);
        if (!answer) return {};
        size_t at = 2;
        if (V5()) at += 1 + static_cast<uint8_t>((*answer)[2]);
        return {answer->begin() + static_cast<long>(at), answer->end()};
    }

    /// Sends a publish; for QoS 1 and 2 waits for the broker's side of the exchange.
    void Send(const std::string& topic, std::string_view payload, int qos = 0, bool retain = false) {
        std::string body = Text(topic);
        const uint16_t id = ++mNextId_;
        if (qos > 0) body += std::string{static_cast<char>(id >> 8), static_cast<char>(id & 0xFF)};
        if (V5()) body += '\0';
        body.append(payload);
        Send(Packet(static_cast<uint8_t>(0x30 | (qos << 1) | (retain ? 1 : 0)), body));
        if (qos == 1) Next(0x40);
        if (qos == 2 && Next(0x50)) {
            Send(Packet(0x62, std::string{static_cast<char>(id >> 8), static_cast<char>(id & 0xFF)}));
            Next(0x70);
        }
    }

    /// Ends the link without a goodbye, so that a will goes out.
    void Drop() { mSocket_.Close(); }

    /// What has come on the topics, waiting up to the time for more.
    std::vector<Publish> Heard(int millis = 500) {
        Next(0xFF, millis);
        return mHeard_;
    }
    bool Open() {
        Next(0xFF, 50);
        return !mClosed_;
    }

    bool accepted = false;

private:
    void Send(const std::string& bytes) {
        if (!static_cast<bool>(mSocket_)) return;
        size_t sent = 0;
        while (sent < bytes.size()) {
            const auto result = mSocket_.Send(std::string_view(bytes).substr(sent));
            if (result.bytes <= 0) {
                if (result.error == EAGAIN && mSocket_.Poll(false, true, 1000).canWrite) continue;
                mClosed_ = true;
                return;
            }
            sent += static_cast<size_t>(result.bytes);
        }
    }

    /// Reads packets until one of the type comes (its body), keeping publishes; none after the time.
    std::optional<std::string> Next(uint8_t type, int millis = 3000) {
        const auto deadline = Wall::now() + std::chrono::milliseconds(millis);
        while (true) {
            while (auto packet = Take()) {
                const auto [head, body] = *packet;
                if ((head & 0xF0) == 0x30) Keep(head, body);
                if (head == type) return body;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Wall::now()).count();
            if (left <= 0 || mClosed_ || !static_cast<bool>(mSocket_)) return std::nullopt;
            if (!mSocket_.Poll(true, false, static_cast<int>(left)).canRead) continue;
            std::array<char, 65536> bytes{};
            const auto got = mSocket_.Receive(bytes);
            if (got.bytes == 0 || (got.bytes < 0 && got.error != EAGAIN)) {
                mClosed_ = true;
                continue;
            }
            if (got.bytes > 0) mIn_.append(bytes.data(), static_cast<size_t>(got.bytes));
        }
    }

    std::optional<std::pair<uint8_t, std::string>> Take() {
        size_t length = 0, at = 1;
        for (int shift = 0;; shift += 7, ++at) {
            if (at >= mIn_.size()) return std::nullopt;
            length |= size_t{static_cast<uint8_t>(mIn_[at]) & 0x7Fu} << shift;
            if ((static_cast<uint8_t>(mIn_[at]) & 0x80) == 0) break;
        }
        if (mIn_.size() < at + 1 + length) return std::nullopt;
        std::pair<uint8_t, std::string> packet{static_cast<uint8_t>(mIn_[0]), mIn_.substr(at + 1, length)};
        mIn_.erase(0, at + 1 + length);
        return packet;
    }

    void Keep(uint8_t head, const std::string& body) {
        const size_t topicLength = (static_cast<uint8_t>(body[0]) << 8) | static_cast<uint8_t>(body[1]);
        size_t at = 2 + topicLength;
        const int qos = (head >> 1) & 3;
        if (qos > 0) {
            const std::string id = body.substr(at, 2);
            at += 2;
            Send(Packet(qos == 1 ? 0x40 : 0x50, id));
        }
        if (V5()) at += 1 + static_cast<uint8_t>(body[at]);
        mHeard_.push_back({body.substr(2, topicLength), body.substr(at), (head & 1) != 0});
    }

    wire::Socket mSocket_;
    int mVersion_;
    uint16_t mNextId_ = 0;
    std::string mIn_;
    std::vector<Publish> mHeard_;
    bool mClosed_ = false;
};

struct ChatServer {
    ChatServer()
        : server(backend::BackendOptions{.dataFolder = folder.Path(),
                                         .assetFolder = engine::InstallFolder() / "assets",
                                         .keys = TestServerKeys()}) {
        REQUIRE(server.Broker());
        const std::string url = server.Broker()->Url();
        port = std::stoi(url.substr(url.rfind(':') + 1));
    }
    Login As(const std::string& uuid, int version = 4) {
        return {.clientId = std::string(kApp) + ":" + uuid,
                .user = kApp,
                .password = server.SignIn(uuid),
                .version = version};
    }
    std::unique_ptr<RawMqtt> Player(const std::string& uuid, int version = 4) {
        auto player = std::make_unique<RawMqtt>(port, As(uuid, version));
        REQUIRE(player->accepted);
        return player;
    }
    int64_t Rows(const std::string& sql) {
        backend::Database db(folder.Path() / "backend" / "chat.sqlite");
        return db.QueryInt(sql).value_or(0);
    }

    TempFolder folder;
    backend::Backend server;
    int port = 0;
};

std::string Line(const std::string& sender, const std::string& content) {
    MqttMsg line;
    line.set_type(MqttMsg::Types::Chat);
    line.set_sender(sender);
    line.set_content(content);
    line.set_messageuuid(sender + "-" + content);
    return line.SerializeAsString();
}

}  // namespace

TEST_CASE(
    "no filter, shared subscription or name that looks like one lets a player hear another's room, in MQTT 3 or 5") {
    ChatServer chat;
    const std::string twosome = "3017:alice:bob";
    for (const int version : {4, 5}) {
        CAPTURE(version);
        const auto alice = chat.Player("alice", version);
        const auto bob = chat.Player("bob", version);
        REQUIRE(alice->Subscribe({twosome}) == std::vector<uint8_t>{0});
        REQUIRE(bob->Subscribe({twosome, "3017:Server:bob"}) == std::vector<uint8_t>{0, 0});
        // Each on a link of its own, with the valid filters that would hear everything beside it; a filter that breaks
        // the protocol ("3017:alice:+") ends its link at once.
        const std::string filters[] = {"$share/g/3017:alice:bob",  "$share/g/#",       "$SYS/#",
                                       "3017:alice:bob/",          "3017:alice:bob//", "/3017:alice:bob",
                                       "3017:ALICE:bob",           "3017:alice:bob/#", "3017:alice:bob\xEF\xBC\x9A",
                                       "$share/g/3017:Server:bob", "3017:bob:alice"};
        std::vector<std::unique_ptr<RawMqtt>> listeners;
        for (const std::string& filter : filters) {
            CAPTURE(filter);
            auto& mallory = listeners.emplace_back(chat.Player("mallory" + std::to_string(listeners.size()), version));
            const uint8_t refused = version == 5 ? 0x87 : 0x80;
            const std::vector<uint8_t> codes = mallory->Subscribe({filter, "#", "+", "$share/h/#"});
            CHECK(codes == std::vector<uint8_t>(4, refused));
        }
        alice->Send(twosome, Line("alice", "just us"), 2);
        const auto heard = bob->Heard(1000);
        REQUIRE(heard.size() == 1);
        CHECK(heard.front().topic == twosome);
        for (auto& mallory : listeners) CHECK(mallory->Heard(50).empty());
    }
}

TEST_CASE("no login under another's client id stands or cuts that player off, and a will says nothing in its name") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    chat.server.SignIn("bob");
    REQUIRE(alice->Subscribe({kHall, "3017:alice:bob"}) == std::vector<uint8_t>{0, 0});
    const std::string mallorys = chat.server.SignIn("mallory");
    const Login tries[] = {
        {.clientId = "3017:alice", .user = kApp, .password = mallorys},
        {.clientId = "3017:alice", .user = kApp, .password = mallorys, .version = 5},
        {.clientId = "3017:alice", .user = kApp, .password = "forged"},
        {.clientId = "3017:alice", .user = kApp},
        {.clientId = "3017:alice"},
        {.clientId = "3017:alice", .user = chat.server.BrokerUser(), .password = mallorys},
        {.clientId = "3017:ALICE", .user = kApp, .password = mallorys},
        {.clientId = "", .user = kApp, .password = mallorys, .version = 5},
    };
    for (const Login& login : tries) {
        CAPTURE(login.clientId);
        CHECK_FALSE(RawMqtt(chat.port, login).accepted);
        CHECK(alice->Open());
    }
    // Wills in alice's name, into her room of two, onto her admin topic and into the world room, go out with nothing.
    for (const std::string& topic :
         {std::string("3017:alice:bob"), std::string("3017:Server:alice"), std::string(kHall)}) {
        Login login = chat.As("mallory");
        login.will = Will{topic, Line("alice", "a forged will"), 1, false};
        RawMqtt mallory(chat.port, login);
        REQUIRE(mallory.accepted);
        mallory.Subscribe({kHall});
        mallory.Drop();
    }
    CHECK(alice->Heard(1000).empty());
    CHECK(chat.Rows("SELECT count(*) FROM chat_lines") == 0);
}

TEST_CASE("a quick start's lines reach only its two: no kept session and no retained line carries them to a third") {
    ChatServer chat;
    const std::string quick = "3017:mCoin1000:7";
    // Mallory takes a place while the room is empty, leaves a line for whoever comes, and goes, asking the broker to
    // keep her session.
    Login kept = chat.As("mallory");
    kept.clean = false;
    {
        RawMqtt mallory(chat.port, chat.As("mallory"));
        REQUIRE(mallory.Subscribe({quick}) == std::vector<uint8_t>{0});
        mallory.Send(quick, Line("mallory", "left for you"), 1, true);
    }
    CHECK_FALSE(RawMqtt(chat.port, kept).accepted);
    kept.version = 5;
    CHECK_FALSE(RawMqtt(chat.port, kept).accepted);
    const auto alice = chat.Player("alice");
    const auto bob = chat.Player("bob");
    REQUIRE(alice->Subscribe({quick}) == std::vector<uint8_t>{0});
    REQUIRE(bob->Subscribe({quick}) == std::vector<uint8_t>{0});
    alice->Send(quick, Line("alice", "between us two"), 1);
    const auto heard = bob->Heard(1000);
    REQUIRE(heard.size() == 1);
    CHECK_FALSE(heard.front().retained);
    CHECK(chat.Rows("SELECT count(*) FROM chat_lines") == 1);
    // A retained line is refused in a player's own rooms too; the same line unretained is taken.
    alice->Send(kHall, Line("alice", "pinned"), 0, true);
    const auto late = chat.Player("late");
    REQUIRE(late->Subscribe({kHall}) == std::vector<uint8_t>{0});
    CHECK(late->Heard(300).empty());
}

TEST_CASE("a player's requests keep a pace of their own, and no room's name or short id is longer than a room's") {
    using namespace backend::chat_rules;
    ChatServer chat;
    const auto mallory = chat.Player("mallory");
    REQUIRE(mallory->Subscribe({"3017:Server:mallory"}) == std::vector<uint8_t>{0});
    const auto alice = chat.Player("alice");
    REQUIRE(alice->Subscribe({"3017:Server:alice"}) == std::vector<uint8_t>{0});
    const auto request = [](int n) {
        ChatMqttReq asked;
        asked.set_messageid("invite-" + std::to_string(n));
        asked.set_action(TopicInvite);
        ReqTopicInvite invitation;
        invitation.set_inviteeclientid("alice");
        invitation.set_topicid("3017:alice:mallory");
        asked.mutable_payload()->PackFrom(invitation);
        return asked.SerializeAsString();
    };
    const auto start = Wall::now();
    for (int n = 0; n < 500; ++n) mallory->Send("server/mallory", request(n));
    const double seconds = std::chrono::duration<double>(Wall::now() - start).count();
    const auto invitations = alice->Heard(500).size();
    CAPTURE(seconds);
    CHECK(invitations >= kBurstRequests);
    CHECK(invitations <= kBurstRequests + 1 + static_cast<size_t>(seconds * 1000 / kRequestEveryMillis));
    // The sender hears that it went too fast, once for the flood.
    std::vector<ChatMqttResp> refusals;
    for (const auto& answer : mallory->Heard(300)) {
        ChatMqttResp response;
        if (response.ParseFromString(answer.payload) && !response.success()) refusals.push_back(response);
    }
    REQUIRE_FALSE(refusals.empty());
    CHECK(refusals.size() <= 2 + static_cast<size_t>(seconds));
    CHECK(refusals.front().msg() == kTooFast);
    CHECK(refusals.front().action() == TopicInvite);

    // A short id is kept only for what can be a room's name; a room of two is no longer than such a name either.
    std::this_thread::sleep_for(std::chrono::milliseconds(kBurstRequests * kRequestEveryMillis));
    for (const size_t length : {kLongestTopic, kLongestTopic + 1}) {
        ChatMqttReq asked;
        asked.set_action(GetSimpleId);
        ReqGetSimpleId origin;
        origin.set_originid(std::string(length, 'o'));
        asked.mutable_payload()->PackFrom(origin);
        mallory->Send("server/mallory", asked.SerializeAsString(), 1);
    }
    // Its other half a player, as a room of two must have.
    chat.server.SignIn(std::string(kLongestTopic - 13, 'x'));
    const std::string longest = "3017:mallory:" + std::string(kLongestTopic - 13, 'x');
    const std::string longer = longest + "x";
    CHECK(mallory->Subscribe({longest, longer, "3017:mallory:" + std::string(60000, 'y')}) ==
          std::vector<uint8_t>{0, 0x80, 0x80});
    mallory->Send(longest, Line("mallory", "to myself"), 1);
    mallory->Send(longer, Line("mallory", "to myself"), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CHECK(chat.Rows("SELECT count(*) FROM chat_short_ids") == 1);
    CHECK(chat.Rows("SELECT max(length(topic)) FROM chat_lines") == static_cast<int64_t>(kLongestTopic));
    CHECK(chat.Rows("SELECT count(*) FROM chat_lines") == 1);
}

TEST_CASE("a player that logs in again and again on new links keeps one pace of lines, and its old links go") {
    using namespace backend::chat_rules;
    ChatServer chat;
    const auto bob = chat.Player("bob");
    REQUIRE(bob->Subscribe({kHall}) == std::vector<uint8_t>{0});
    std::vector<std::unique_ptr<RawMqtt>> links;
    const auto start = Wall::now();
    for (int link = 0; link < 5; ++link) {
        auto& alice = links.emplace_back(chat.Player("alice"));
        REQUIRE(alice->Subscribe({kHall}) == std::vector<uint8_t>{0});
        for (int line = 0; line < kBurstLines; ++line) {
            alice->Send(kHall, Line("alice", std::to_string(link) + "-" + std::to_string(line)), 1);
        }
    }
    const double seconds = std::chrono::duration<double>(Wall::now() - start).count();
    const size_t heard = bob->Heard(500).size();
    CAPTURE(seconds);
    CHECK(heard >= static_cast<size_t>(kBurstLines));
    CHECK(heard <= kBurstLines + 1 + static_cast<size_t>(seconds * 1000 / kLineEveryMillis));
    // Each login under the same id took the link of the one before.
    for (size_t link = 0; link + 1 < links.size(); ++link) CHECK_FALSE(links[link]->Open());
    CHECK(links.back()->Open());
}

TEST_CASE("a login that would have the broker keep its session after the link is refused, in MQTT 3 or 5") {
    ChatServer chat;
    struct Case {
        const char* what;
        int version;
        bool clean;
        std::optional<uint32_t> expiry;
        bool accepted;
    };
    const Case cases[] = {
        {"MQTT 3, clean", 4, true, std::nullopt, true},
        {"MQTT 3, a kept session", 4, false, std::nullopt, false},
        {"MQTT 5, clean start", 5, true, std::nullopt, true},
        {"MQTT 5, a session that ends with its link", 5, true, 0, true},
        {"MQTT 5, clean start and a session kept for an hour", 5, true, 3600, false},
        {"MQTT 5, a session kept for ever", 5, true, 0xFFFFFFFF, false},
        {"MQTT 5, no clean start", 5, false, std::nullopt, false},
    };
    for (const Case& each : cases) {
        CAPTURE(each.what);
        Login login = chat.As("alice", each.version);
        login.clean = each.clean;
        login.sessionExpiry = each.expiry;
        RawMqtt alice(chat.port, login);
        CHECK(alice.accepted == each.accepted);
    }
}

TEST_CASE("a link subscribes some tens of rooms, and a room of two only with another player") {
    ChatServer chat;
    const auto alice = chat.Player("alice");
    CHECK(alice->Subscribe({"3017:alice:nobody"}) == std::vector<uint8_t>{0x80});
    chat.server.SignIn("bob");
    CHECK(alice->Subscribe({"3017:alice:bob", "3017:bob:alice"}) == std::vector<uint8_t>{0, 0});
    // Rooms of two with players who exist, past the bound.
    int granted = 2;
    for (int i = 0; i < backend::chat_rules::kMostSubscriptions; ++i) {
        const std::string other = "player-" + std::to_string(i);
        chat.server.SignIn(other);
        granted += alice->Subscribe({"3017:alice:" + other}) == std::vector<uint8_t>{0};
    }
    CHECK(granted == backend::chat_rules::kMostSubscriptions);
    // A room that the link holds is granted again, and another link of the player starts afresh.
    CHECK(alice->Subscribe({"3017:alice:bob"}) == std::vector<uint8_t>{0});
    CHECK(alice->Subscribe({kHall}) == std::vector<uint8_t>{0x80});
    const auto bob = chat.Player("bob");
    CHECK(bob->Subscribe({kHall, "3017:alice:bob"}) == std::vector<uint8_t>{0, 0});
}

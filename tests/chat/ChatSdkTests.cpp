/*
 * Drives the chat SDK from start to reconnection against the rig's back end, with other players
 * and the back end itself as separate broker clients. Most tests share one path: clients join the
 * room first, the game starts and joins, a request is made, and the game is stepped until its
 * callback has run. Nothing reaches the game without such steps, so an absence is checked only
 * after it has been given time to run. Some tests go past the SDK to VelkMqttClient to look at the
 * connection and its subscriptions.
 */
#include <doctest/doctest.h>
#include <sqlite3.h>

#include <chrono>

#include "backend/chat/ChatBroker.h"
#include "chat/ChatRig.h"
#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/ChatMessageStore.h"
#include "chat/sdk/ChatUtils.h"
#include "chat/sdk/VelkMqttClient.h"
#include "net/wire/Base64.h"
#include "support/LogWatch.h"
#include "support/Patience.h"

namespace {

using VelkChat::ChatError;
using VelkChat::VelkChatException;
using VelkChat::VelkMqttClient;

/// What the test's own players said: the world's players post their gifts in world rooms too.
std::vector<std::string> Contents(const std::vector<VelkChat::VelkChatMqttMsg>& messages) {
    std::vector<std::string> contents;
    for (const auto& message : messages) {
        if (message.mqttMsg.sender() == "bob" || message.mqttMsg.sender() == ChatRig::kSelf) {
            contents.push_back(message.mqttMsg.content());
        }
    }
    return contents;
}

// Payloads that do not parse or are not of type Chat are left out; the others keep the order in
// which the client lists them.
std::vector<std::string> LinesOn(const BrokerClient& client, const std::string& topic) {
    std::vector<std::string> contents;
    for (const std::string& payload : client.PayloadsOn(topic)) {
        MqttMsg line;
        if (line.ParseFromString(payload) && line.type() == MqttMsg::Types::Chat) contents.push_back(line.content());
    }
    return contents;
}

// Polls the other client without stepping the game, which stands still meanwhile. Use it for what
// has already left the game or never came from it; for lines the game should receive there is
// ChatRig::HearsLine.
bool Hears(const BrokerClient& client, const std::string& topic, const std::string& content) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kThreadPatience);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::ranges::count(LinesOn(client, topic), content)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string AdminTopic(const std::string& uuid) {
    return std::string(ChatRig::kApp) + ":Server:" + uuid;
}

// PackFrom stores the type of the payload beside its bytes, so action and payload can disagree.
// The admin channel test builds such a pair on purpose.
std::string Notice(ChatAction action, const google::protobuf::Message& payload) {
    ChatMqttResp envelope;
    envelope.set_messageid(VelkChat::ChatUtils::UUID());
    envelope.set_action(action);
    envelope.mutable_payload()->PackFrom(payload);
    return envelope.SerializeAsString();
}

/// Whether another connection to the history's file finds the line: whether it has been committed.
bool StoredOnDisk(const std::filesystem::path& folder, const std::string& uuid) {
    sqlite3* db = nullptr;
    const std::string path = (folder / "Chat" / "MessageHistory_v1.db").string();
    REQUIRE(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    sqlite3_stmt* find = nullptr;
    REQUIRE(sqlite3_prepare_v2(db, "SELECT 1 FROM VelkChatMessage WHERE Uuid = ?", -1, &find, nullptr) == SQLITE_OK);
    // Parameters count from 1. SQLITE_TRANSIENT has SQLite take its own copy of the text.
    sqlite3_bind_text(find, 1, uuid.c_str(), -1, SQLITE_TRANSIENT);
    // A row means found; an end without one, or an error, both read as not found.
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_finalize(find);
    sqlite3_close(db);
    return found;
}

// In milliseconds, as the mute notice uses them. TalkTo takes seconds, so its callers divide by
// 1000.
int64_t Now() {
    return VelkChat::ChatUtils::GetTimeStamp();
}

}  // namespace

TEST_CASE("before the chat starts, nothing that is asked of it answers") {
    ChatRig chat;
    int answers = 0;
    chat.Sdk().JoinRoom(ChatRig::kHall, 1500, [&](const std::string&, const ChatError&) { ++answers; });
    chat.Sdk().GetUserCount(ChatRig::kHall, [&](const int32_t&, const ChatError&) { ++answers; });
    chat.Sdk().CallClient("bob", [&](int32_t, const std::string&) { ++answers; });
    chat.game.RunSeconds(2);
    // Not even an error comes back: requests made before Init are dropped without calling their
    // callback.
    CHECK(answers == 0);
}

TEST_CASE("the chat starts on the broker of the service's set-up, and carries a room's lines both ways") {
    ChatRig chat;
    // Bob is in the room before the game starts, so that he is there to receive its first line.
    const auto bob = chat.Player("bob", ChatRig::kHall);

    std::optional<ChatError> started;
    // Called directly and not through ChatRig::Start, which would step the game before the state
    // right after the call could be checked.
    chat.Sdk().Init("chatDomain", ChatRig::kSelf, ChatRig::kApp, chat.Urls(),
                    [&](const std::vector<VelkChat::MuteMeEvent>& mutes, const ChatError& error) {
                        CHECK(mutes.empty());
                        started = error;
                    });
    // Answers come in a later frame, never inside the call.
    CHECK_FALSE(started.has_value());
    REQUIRE(chat.StepUntil([&] { return started.has_value(); }));
    CHECK_FALSE(*started);
    const auto mqtt = VelkMqttClient::GetInstance();
    CHECK(mqtt->IsConnected());
    // Starting the chat subscribes to the player's own admin topic; no join is needed for it.
    CHECK(mqtt->IsTopicSubscribe(AdminTopic(ChatRig::kSelf)));

    CHECK_FALSE(chat.Join(ChatRig::kHall));
    bool published = false;
    bool failed = false;
    chat.Sdk().TalkTo(ChatRig::kHall, "hello", Now() / 1000, [&] { published = true; }, [&] { failed = true; });
    // Waiting for either outcome lets a refusal show up at the next check instead of as a timeout.
    REQUIRE(chat.StepUntil([&] { return published || failed; }));
    CHECK(published);
    CHECK(Hears(*bob, ChatRig::kHall, "hello"));
    MqttMsg sent;
    REQUIRE(sent.ParseFromString(bob->PayloadsOn(ChatRig::kHall).back()));
    CHECK(sent.sender() == ChatRig::kSelf);

    bob->Publish(ChatRig::kHall, LineOf("bob", "hi alice"));
    REQUIRE(chat.HearsLine("hi alice"));
    CHECK(chat.heard.back().topicId == ChatRig::kHall);
    CHECK(chat.heard.back().mqttMsg.sender() == "bob");
    // The frame that took the line in has written it to the history's file.
    CHECK(StoredOnDisk(chat.game->DataFolder(), chat.heard.back().mqttMsg.messageuuid()));

    // With false, the history comes from the local store, which also holds the game's own line. It
    // is returned oldest first, whereas the store's own queries give the newest first.
    std::optional<std::vector<VelkChat::VelkChatMqttMsg>> history;
    chat.Sdk().GetTalkHistory(
        ChatRig::kHall, 0, 50, false,
        [&](const std::vector<VelkChat::VelkChatMqttMsg>& lines, const ChatError&) { history = lines; });
    REQUIRE(chat.StepUntil([&] { return history.has_value(); }));
    CHECK(Contents(*history) == std::vector<std::string>{"hello", "hi alice"});

    bool left = false;
    chat.Sdk().LeaveRoom(ChatRig::kHall, [&](const ChatError& error) { left = !error; });
    REQUIRE(chat.StepUntil([&] { return left; }));
    failed = false;
    chat.Sdk().TalkTo(ChatRig::kHall, "gone", Now() / 1000, {}, [&] { failed = true; });
    // A leave is answered before the broker has acknowledged it, so the room may still be listed
    // for a moment. Either sign is accepted: the line is refused, or the subscription disappears.
    REQUIRE(chat.StepUntil([&] { return failed || !mqtt->IsTopicSubscribe(ChatRig::kHall); }));
}

TEST_CASE("a room that holds its limit refuses one more, and an automatic room is the one the service picks") {
    ChatRig chat;
    const std::string room = ChatRig::kHall;
    const auto bob = chat.Player("bob", room);
    const auto carol = chat.Player("carol", room);
    REQUIRE_FALSE(chat.Start());

    // Bob and carol already make two, so a limit of 2 has no place left, while a limit of 3 admits
    // alice as the third.
    const ChatError full = chat.Join(room, 2);
    REQUIRE(full);
    CHECK(full->Code == VelkChat::ChatErrorCode::RoomUserCountOverLimit);
    CHECK_FALSE(chat.Join(room, 3));

    std::optional<std::string> picked;
    chat.Sdk().JoinAutoAddRoom("mCoin1000", 2, [&](const std::string& id, const ChatError& error) {
        CHECK_FALSE(error);
        picked = id;
    });
    REQUIRE(chat.StepUntil([&] { return picked.has_value(); }));
    // The service puts the app id in front of the prefix and a room number behind it.
    CHECK(*picked == "3017:mCoin1000:1");

    std::optional<OrderedMap<std::string, int32_t>> rooms;
    chat.Sdk().FindRoomIdByPrefix(
        "mCoin1000", 100, [&](const OrderedMap<std::string, int32_t>& found, const ChatError&) { rooms = found; });
    REQUIRE(chat.StepUntil([&] { return rooms.has_value(); }));
    REQUIRE(rooms->size() == 1);
    CHECK(rooms->begin()->first == "3017:mCoin1000:1");
    // The one user counted is alice, who has just joined.
    CHECK(rooms->begin()->second == 1);

    std::optional<std::vector<std::string>> members;
    chat.Sdk().GetUserList(room, [&](const std::vector<std::string>& ids, const ChatError&) { members = ids; });
    REQUIRE(chat.StepUntil([&] { return members.has_value(); }));
    // Ids come back without the app id that the broker names carry, in the order in which the
    // three joined.
    CHECK(*members == std::vector<std::string>{"bob", "carol", "alice"});
}

TEST_CASE("a mute from the back end keeps the player's lines local until it is lifted") {
    ChatRig chat;
    const auto bob = chat.Player("bob", ChatRig::kHall);
    REQUIRE_FALSE(chat.Start());
    REQUIRE_FALSE(chat.Join(ChatRig::kHall));
    std::vector<VelkChat::MuteMeEvent> mutes;
    chat.Sdk().OnMuteMeEvent.Add([&](const VelkChat::MuteMeEvent& mute, const ChatError&) { mutes.push_back(mute); });

    NotifyMuteMe mute;
    mute.set_topicid(ChatRig::kHall);
    mute.set_muteby("moderator");
    mute.set_clientid(ChatRig::kSelf);
    mute.set_createdat(Now());
    // The mute would last a minute, far longer than the test runs for, so that only the
    // cancellation below can end it.
    mute.set_muteuntil(Now() + 60'000);
    // Any player may try; only the back end's login reaches the player.
    bob->Publish(AdminTopic(ChatRig::kSelf), Notice(MuteMe, mute));
    chat.Backend()->Publish(AdminTopic(ChatRig::kSelf), Notice(MuteMe, mute));
    REQUIRE(chat.StepUntil([&] { return !mutes.empty(); }));
    // Both notices have the same content, so only their number tells them apart. The extra half
    // second gives a second one time to arrive before the count.
    chat.game.RunSeconds(0.5);
    CHECK(mutes.size() == 1);
    CHECK(mutes[0].muteBy == "moderator");

    bool published = false;
    // While muted, the player still sees the line in the game, but the callback for a published
    // line does not run.
    chat.Sdk().TalkTo(ChatRig::kHall, "nobody hears this", Now() / 1000, [&] { published = true; });
    REQUIRE(chat.HearsLine("nobody hears this"));
    CHECK_FALSE(published);

    // The same notice with a cancellation time lifts the mute. It raises no further OnMuteMeEvent,
    // as the count near the end confirms.
    mute.set_cancelat(Now());
    chat.Backend()->Publish(AdminTopic(ChatRig::kSelf), Notice(MuteMe, mute));
    chat.game.RunSeconds(0.5);
    // The lift may take effect a little later, so the line is said again on each round until one
    // is published. Bob can therefore hear it more than once.
    REQUIRE(chat.StepUntil([&] {
        chat.Sdk().TalkTo(ChatRig::kHall, "heard again", Now() / 1000, [&] { published = true; });
        chat.game.RunSeconds(0.2);
        return published;
    }));
    CHECK(Hears(*bob, ChatRig::kHall, "heard again"));
    CHECK(mutes.size() == 1);
    // Checked after a later line has reached bob in the same room; a muted line that had been sent
    // would be there by now.
    CHECK(std::ranges::count(LinesOn(*bob, ChatRig::kHall), "nobody hears this") == 0);
}

TEST_CASE("history from the service is stored once per line, however often it comes") {
    ChatRig chat;
    const auto bob = chat.Player("bob", ChatRig::kHall);
    // Said before the game is in the room, so the lines can reach it only through the service's
    // history. Each has its own uuid.
    for (const char* content : {"one", "two", "three"}) bob->Publish(ChatRig::kHall, LineOf("bob", content));
    // The last one arriving shows that the broker has handled all three.
    REQUIRE(Hears(*bob, ChatRig::kHall, "three"));
    REQUIRE_FALSE(chat.Start());
    REQUIRE_FALSE(chat.Join(ChatRig::kHall));

    // True asks the service and stores what it returns; false reads the local store alone.
    const auto fetch = [&](bool fromServer) {
        std::optional<std::vector<VelkChat::VelkChatMqttMsg>> history;
        chat.Sdk().GetTalkHistory(ChatRig::kHall, 0, 50, fromServer,
                                  [&](const auto& lines, const ChatError&) { history = lines; });
        REQUIRE(chat.StepUntil([&] { return history.has_value(); }));
        return Contents(*history);
    };
    const std::vector<std::string> all{"one", "two", "three"};
    // The order of the four calls is the test: nothing is stored at first, the first fetch from
    // the service fills the store, the second brings the same lines without doubling them, and the
    // local read then finds each once.
    CHECK(fetch(false).empty());
    CHECK(fetch(true) == all);
    CHECK(fetch(true) == all);
    CHECK(fetch(false) == all);
}

TEST_CASE("invitations and short room ids go through the chat server on the broker") {
    ChatRig chat;
    // Without a room, bob listens on his admin topic alone, which is where the invitation arrives.
    const auto bob = chat.Player("bob");
    REQUIRE_FALSE(chat.Start());

    std::optional<std::pair<int32_t, std::string>> called;
    chat.Sdk().CallClient("bob", [&](int32_t code, const std::string& room) { called.emplace(code, room); });
    REQUIRE(chat.StepUntil([&] { return called.has_value(); }));
    CHECK(called->first == VelkChat::ChatErrorCode::Ok);
    // The app id comes first, then the two names in the byte order that GenerateTopicId keeps,
    // whoever calls.
    CHECK(called->second == "3017:alice:bob");
    REQUIRE(bob->WaitFor([](const auto& received) { return !received.empty(); }));
    ChatMqttResp notice;
    REQUIRE(notice.ParseFromString(bob->PayloadsOn(AdminTopic("bob")).at(0)));
    NotifyCallMe offer;
    // UnpackTo returns false if the payload holds another message type, so this checks the kind of
    // the notice as well.
    REQUIRE(notice.payload().UnpackTo(&offer));
    CHECK(offer.clientid() == ChatRig::kSelf);
    CHECK(offer.topicid() == "3017:alice:bob");

    std::optional<VelkChat::CallMeEvent> invited;
    chat.Sdk().OnCallMeEvent.Add([&](const VelkChat::CallMeEvent& event, const ChatError&) { invited = event; });
    // The other direction is built by hand: bob sends a raw request on his own server topic, and
    // the chat server turns it into a notice to alice that names bob as the caller.
    ChatMqttReq invitation;
    invitation.set_messageid("x");
    invitation.set_clientid("bob");
    invitation.set_action(TopicInvite);
    ReqTopicInvite body;
    body.set_inviteeclientid(ChatRig::kSelf);
    body.set_topicid("3017:alice:bob");
    invitation.mutable_payload()->PackFrom(body);
    bob->Publish("server/bob", invitation.SerializeAsString());
    REQUIRE(chat.StepUntil([&] { return invited.has_value(); }));
    CHECK(invited->clientId == "bob");
    CHECK(invited->topicId == "3017:alice:bob");

    std::optional<std::string> simple;
    chat.Sdk().GetSimpleRoomId("bob", [&](const std::string& id) { simple = id; });
    REQUIRE(chat.StepUntil([&] { return simple.has_value(); }));
    std::optional<std::string> origin;
    chat.Sdk().GetOriginRoomId(*simple, [&](const std::string& id) { origin = id; });
    REQUIRE(chat.StepUntil([&] { return origin.has_value(); }));
    // The form of the short id is left open; what counts is that it leads back to the id it was
    // made from.
    CHECK(*origin == "bob");
}

TEST_CASE("when the broker comes back, the chat reconnects by itself and shows each missed line once") {
    ChatRig chat;
    REQUIRE_FALSE(chat.Start());
    REQUIRE_FALSE(chat.Join(ChatRig::kHall));
    const auto mqtt = VelkMqttClient::GetInstance();

    chat.server.Broker()->Kill(true);
    REQUIRE(chat.StepUntil([&] { return !mqtt->IsConnected(); }));
    bool failed = false;
    // With the link down, a line is refused to its sender and not held for later. The final list
    // confirms that it never appears.
    chat.Sdk().TalkTo(ChatRig::kHall, "into the void", Now() / 1000, {}, [&] { failed = true; });
    REQUIRE(chat.StepUntil([&] { return failed; }));
    // Lets the game run on through the outage before the broker returns.
    chat.game.RunSeconds(6);

    // Bob is back first and speaks before the game has had a frame to notice.
    chat.server.Broker()->Start();
    {
        const auto bob = chat.Player("bob", ChatRig::kHall);
        bob->Publish(ChatRig::kHall, LineOf("bob", "while you were away"));
        REQUIRE(Hears(*bob, ChatRig::kHall, "while you were away"));
    }
    REQUIRE(chat.HearsLine("while you were away"));
    CHECK(mqtt->IsConnected());
    // No second Join was made: the reconnection restores the room's subscription by itself.
    CHECK(mqtt->IsTopicSubscribe(ChatRig::kHall));

    const auto bob = chat.Player("bob", ChatRig::kHall);
    bob->Publish(ChatRig::kHall, LineOf("bob", "welcome back"));
    REQUIRE(chat.HearsLine("welcome back"));
    // Gives a second copy of the missed line time to show up before the exact list is compared.
    chat.game.RunSeconds(6);
    CHECK(Contents(chat.heard) == std::vector<std::string>{"while you were away", "welcome back"});
}

TEST_CASE(
    "a login that the broker refuses, or that finds it down, is an answer at once, not a wait for the "
    "connection") {
    ChatRig chat;
    // doctest runs the whole case once per SUBCASE, so each variant gets a fresh rig and this flag
    // starts out false again.
    bool down = false;
    SUBCASE("refused") {
        // A later login of the same account replaced the ticket that the game holds, as another device's would.
        chat.server.SignIn(ChatRig::kSelf);
    }
    SUBCASE("the broker down: its port takes the link, and closes it at the login") {
        chat.server.Broker()->Kill(true);
        down = true;
    }
    const auto start = std::chrono::steady_clock::now();
    // A ChatError is true when it holds an error, so this check expects the start to fail.
    CHECK(chat.Start());
    CHECK(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
    const auto mqtt = VelkMqttClient::GetInstance();
    CHECK_FALSE(mqtt->IsConnected());
    // Only the broker that was down can come back. In the refused variant the ticket stays
    // replaced, so there is nothing more to try.
    if (!down) return;
    // The failed start is the starter's to repeat: nothing connects behind its back, and the next start gets in.
    chat.server.Broker()->Start();
    // Long enough for a reconnection of its own to show itself, if the client attempted one after
    // a failed start.
    chat.game.RunSeconds(12);
    CHECK_FALSE(mqtt->IsConnected());
    CHECK_FALSE(chat.Start());
    CHECK(mqtt->IsConnected());
}

TEST_CASE(
    "a set-up that lists no broker leaves the chat off for the run, and each line said is refused to its sender") {
    ChatRig chat(false);
    const ChatError error = chat.Start();
    REQUIRE(error);
    CHECK(error->Reason == VelkChatException::ErrorMqttServerUnavailable.Reason);
    // Counted instead of flagged, so that a callback running twice would be noticed.
    int published = 0, failed = 0;
    chat.Sdk().TalkTo(ChatRig::kHall, "anyone?", Now() / 1000, [&] { ++published; }, [&] { ++failed; });
    chat.game.RunSeconds(1);
    CHECK(published == 0);
    CHECK(failed == 1);
}

TEST_CASE("the admin channel reads an envelope as it is or as Base64 text, and drops what does not fit") {
    ChatRig chat;
    REQUIRE_FALSE(chat.Start());
    std::vector<VelkChat::CallMeEvent> invitations;
    chat.Sdk().OnCallMeEvent.Add(
        [&](const VelkChat::CallMeEvent& event, const ChatError&) { invitations.push_back(event); });

    NotifyCallMe offer;
    offer.set_topicid("3017:alice:bob");
    offer.set_clientid("bob");
    NotifyMuteMe mute;
    mute.set_topicid(ChatRig::kHall);
    const auto backend = chat.Backend();
    // Three misfits come first: a CallMe action around a mute payload, a call payload under an
    // action that is no invitation, and plain text.
    backend->Publish(AdminTopic(ChatRig::kSelf), Notice(CallMe, mute));
    backend->Publish(AdminTopic(ChatRig::kSelf), Notice(GetSimpleId, offer));
    backend->Publish(AdminTopic(ChatRig::kSelf), "neither an envelope nor Base64 of one");
    // The valid notice goes last on the same connection, so once it has arrived the misfits before
    // it have had their turn.
    backend->Publish(AdminTopic(ChatRig::kSelf), wire::ToBase64(Notice(CallMe, offer)));
    REQUIRE(chat.StepUntil([&] { return !invitations.empty(); }));
    chat.game.RunSeconds(0.5);
    REQUIRE(invitations.size() == 1);
    CHECK(invitations[0].clientId == "bob");
    CHECK(invitations[0].topicId == "3017:alice:bob");
}

TEST_CASE("a room publishes only once its subscription stands, and a second join asks the broker nothing") {
    ChatRig chat;
    REQUIRE_FALSE(chat.Start());
    const auto mqtt = VelkMqttClient::GetInstance();
    const std::string room = "3017:mCoin1000:1";
    int joined = 0;
    bool failed = false;
    // Only successes are counted, so a refused subscription would leave the wait below to time
    // out.
    mqtt->SubscribeTopic(room, false, true, [&](const ChatError& error) { joined += !error; });
    mqtt->PublishMessage(room, LineOf(ChatRig::kSelf, "too early"), {}, [&] { failed = true; });
    // Checked without a step in between: the refusal comes inside the call, unlike the answers of
    // the SDK.
    CHECK(failed);
    // The topic is listed from the moment it is asked for, before the broker confirms it.
    // IsTopicSubscribe alone therefore does not mean that publishing will work.
    CHECK(mqtt->IsTopicSubscribe(room));
    REQUIRE(chat.StepUntil([&] { return joined == 1; }));
    mqtt->SubscribeTopic(room, false, true, [&](const ChatError& error) { joined += !error; });
    // The repeated request still gets its own successful answer, although the room is already
    // held.
    REQUIRE(chat.StepUntil([&] { return joined == 2; }));

    bool left = false;
    mqtt->UnsubscribeTopic(room, [&](const ChatError& error) { left = !error; });
    // Answered before the broker acknowledges; the room goes with the acknowledgement.
    CHECK(left);
    CHECK(mqtt->IsTopicSubscribe(room));
    REQUIRE(chat.StepUntil([&] { return !mqtt->IsTopicSubscribe(room); }));
    // Giving up a room ends its subscription only; the connection stays up.
    CHECK(mqtt->IsConnected());
}

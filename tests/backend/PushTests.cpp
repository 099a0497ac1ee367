/*
 * Checks that messages the server sends unasked reach the accounts they are addressed to and no
 * others. RoomNotices puts its own handler in place of the room join, so that a join by one client
 * makes a push to whichever accounts a test lists. Most tests use bare wire clients and read the
 * pushes from each link; the last one listens through the game's own client. Clients must be
 * logged in before a join, since pushes are addressed by account.
 */
#include <doctest/doctest.h>

#include "backend/Backend.h"
#include "backend/ServerRig.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "engine/platform/Folders.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "support/TempFolder.h"
#include "support/net/WireClient.h"

namespace {

using backend::Call;

/// Serves a room's join by telling the room's other members, by push, and the one who joins, by the reply: as a
/// duel's room does. A join that names room 0 is refused after its pushes were made.
struct RoomNotices {
    // The list is held by reference and read at each join, so a test redirects the next push by
    // assigning to it. It must outlive this object.
    explicit RoomNotices(std::vector<std::string>& members)
        : override(PlaneTcp::JoinPvpRoom, [&members](Call& call) -> std::unique_ptr<google::protobuf::Message> {
              const auto& join = call.Request<PlaneTcp::ReqJoinPvpRoom>();
              PlaneTcp::RespNotifyPvpRoom notice;
              notice.set_roomid(join.roomid());
              notice.set_action(1);
              for (const std::string& member : members) notice.add_uuid(member);
              // The one who joins is named in the notice but is not among those it is pushed to.
              // With one member listed, the notice carries two accounts and goes out on one link.
              notice.add_uuid(call.account.uuid);
              call.Push(members, PlaneTcp::NotifyPvpRoom, notice);
              // Thrown only after the push was made, so a test can see whether the server drops
              // what a refused request had already pushed.
              if (join.roomid() == 0) throw backend::Refusal(backend::ServerError::eBadRequest, "no such room");
              auto reply = std::make_unique<PlaneTcp::RespJoinPvpRoom>();
              reply->set_roomid(join.roomid());
              return reply;
          }) {}

    // The word is special only after a member function's declarator, so it can name a field.
    backend::HandlerOverride override;
};

struct TwoDevices {
    // Each client gets a callback that polls the server, so that the server can work while the
    // client waits for its answer.
    TwoDevices()
        : server(backend::BackendOptions{.dataFolder = folder.Path(),
                                         .assetFolder = engine::InstallFolder() / "assets",
                                         .keys = TestServerKeys()}),
          first(server.Settings().port, server.Settings().publicKey, "device-one", [this] { server.Poll(); }),
          second(server.Settings().port, server.Settings().publicKey, "device-two", [this] { server.Poll(); }),
          third(server.Settings().port, server.Settings().publicKey, "device-three", [this] { server.Poll(); }),
          one(first.LogIn()),
          two(second.LogIn()),
          three(third.LogIn()) {}

    // A refusal is a reply too and has to be asked for with Refused(); an empty result means that
    // there was no reply.
    std::optional<WireClient::Reply> Join(WireClient& client, const std::string& uuid, int room) {
        PlaneTcp::ReqJoinPvpRoom join;
        join.set_roomid(room);
        return client.Ask(PlaneTcp::JoinPvpRoom, join, uuid);
    }

    // The order of these members matters: each is built from those above it, and they are
    // destroyed in reverse, so the links go before the server and the server before its folder.
    TempFolder folder;
    backend::Backend server;
    WireClient first;
    WireClient second;
    WireClient third;
    std::string one;
    std::string two;
    std::string three;
};

}  // namespace

TEST_CASE_FIXTURE(TwoDevices, "a push that a handler addresses to one account arrives on that account's link only") {
    std::vector<std::string> members{one};
    const RoomNotices rooms(members);

    const auto joined = Join(second, two, 7);
    REQUIRE(joined);
    REQUIRE_FALSE(joined->Refused());
    const auto push = first.NextPush(PlaneTcp::NotifyPvpRoom);
    REQUIRE(push);
    // A push is marked as a notification in its header, which tells it from the reply to a
    // request.
    CHECK(push->header.msgtype() == QN::Core::Message::Notify);
    PlaneTcp::RespNotifyPvpRoom notice;
    REQUIRE(notice.ParseFromString(push->payload));
    CHECK(notice.roomid() == 7);
    CHECK(notice.uuid_size() == 2);
    // Neither the one who asked nor a bystander hears it.
    CHECK(second.TakePushes().empty());
    CHECK_FALSE(third.NextPush(0, 200));

    // The one who heard answers on the same link, and its request is served as ever.
    members = {two, three};
    // Now the first device joins, and one push goes to two accounts, each on its own link.
    REQUIRE_FALSE(Join(first, one, 8)->Refused());
    CHECK(second.NextPush(PlaneTcp::NotifyPvpRoom));
    CHECK(third.NextPush(PlaneTcp::NotifyPvpRoom));
    CHECK(first.TakePushes().empty());
}

TEST_CASE_FIXTURE(TwoDevices, "a refused request sends no push, and one sent to an account that is away is dropped") {
    std::vector<std::string> members{one};
    const RoomNotices rooms(members);
    CHECK(Join(second, two, 0)->Refused());
    CHECK_FALSE(first.NextPush(0, 200));

    // This account is online but not addressed, so a push that went to everybody for want of its
    // addressee would show up below.
    CHECK(server.IsOnline(three));
    members = {"an-account-that-is-not-there"};
    // An addressee that is not there does not fail the request that made the push.
    REQUIRE_FALSE(Join(second, two, 3)->Refused());
    CHECK(first.TakePushes().empty());
    CHECK(third.TakePushes().empty());
}

TEST_CASE_FIXTURE(TwoDevices, "a push posted from outside a request goes out at the next poll, to its accounts") {
    PlaneTcp::RespNotifyPvpRoom notice;
    notice.set_roomid(42);
    server.Push(backend::Push::Of({three}, PlaneTcp::NotifyPvpRoom, notice));
    // The push was handed over outside any request; the poll that sends it is run by this client
    // as it waits.
    const auto push = third.NextPush(PlaneTcp::NotifyPvpRoom);
    REQUIRE(push);
    // Parsing clears the message first, so the 42 checked next comes from the payload and not from
    // the value set above.
    REQUIRE(notice.ParseFromString(push->payload));
    CHECK(notice.roomid() == 42);
    CHECK(first.TakePushes().empty());
    CHECK(second.TakePushes().empty());
}

TEST_CASE_FIXTURE(ServerRig,
                  "the game's own client hears a push meant for it, and another device's push does not reach it") {
    LogIn();
    const backend::ClientSettings settings = server->Server().Settings();
    // Here the callback steps the whole game, not just the server, as the game's own client has to
    // run as well.
    WireClient other(settings.port, settings.publicKey, "another-device", [this] { game.Step(); });
    const std::string otherUuid = other.LogIn();

    std::vector<PlaneTcp::RespNotifyPvpRoom> heard;
    tcp->RegisterNotify<PlaneTcp::RespNotifyPvpRoom>(
        {[&](auto*, const PlaneTcp::RespNotifyPvpRoom& push, auto&) { heard.push_back(push); }});

    std::vector<std::string> members{uuid};
    const RoomNotices rooms(members);
    PlaneTcp::ReqJoinPvpRoom join;
    join.set_roomid(5);
    REQUIRE_FALSE(other.Ask(PlaneTcp::JoinPvpRoom, join, otherUuid)->Refused());
    REQUIRE(game.RunUntil([&] { return !heard.empty(); }));
    CHECK(heard[0].roomid() == 5);
    CHECK(other.TakePushes().empty());

    // Addressed to the other device, it never reaches the game.
    members = {otherUuid};
    join.set_roomid(6);
    REQUIRE_FALSE(other.Ask(PlaneTcp::JoinPvpRoom, join, otherUuid)->Refused());
    CHECK(other.NextPush(PlaneTcp::NotifyPvpRoom));
    // The push has already arrived at the other device. The extra steps give a stray copy time to
    // reach the game before the count is checked.
    game.Step(30);
    CHECK(heard.size() == 1);
    // The callback refers to the local list, so it must be gone before the list is.
    tcp->template UnRegisterNotify<PlaneTcp::RespNotifyPvpRoom>();
}

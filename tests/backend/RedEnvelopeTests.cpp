/*
 * Checks how an envelope's gems are split and who may draw a share. The split is called directly,
 * while the claims go over HTTP to the server as encrypted protobuf messages. For those, the rig
 * first writes the envelope, the account's age and its stage into the server's store, and the
 * tests then compare each reply with the change in the diamond balance, so a reply that promises
 * gems without booking them fails.
 */
#include <doctest/doctest.h>

#include <httplib.h>

#include <numeric>

#include "backend/StoreRig.h"
#include "backend/world/RedEnvelopes.h"
#include "net/NetSettings.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/http/Draws.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace {

/// A player with a session on the HTTP side, who has played for a day past the first stages, and an envelope of two
/// shares in a world room.
struct EnvelopeRig : StoreRig {
    // Leaves the player just eligible, so a test that needs a refusal must call Played again with
    // lower figures.
    EnvelopeRig() {
        InStore(
            [](backend::Database& store) { backend::RedEnvelopes::Put(store, "e1", "3017:hall:1", "r", {7, 3}, 0); });
        Played(backend::RedEnvelopes::kShareAfterMillis, backend::RedEnvelopes::kShareFromStage);
    }
    /// Makes the player's account that old, with its record that far. The server's clock is the game's: its login
    /// stamped the account with it.
    void Played(int64_t millis, int64_t stage) {
        InStore([&](backend::Database& store) {
            // The extra minute puts the account clearly past the age asked for: an age of 0 makes
            // it one minute old, and an hour under the limit still leaves it 59 minutes short. The
            // age is set from the last login, not added to, so a later call replaces an earlier
            // one.
            store.Execute("UPDATE accounts SET registered_ms = last_login_ms - ? WHERE uuid = ?",
                          {millis + 60'000, uuid});
        });
        EditRecordOnServer(uuid, [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(stage); });
    }
    // Only the uuid in the body follows the second argument; the ticket is still that of the rig's
    // own session, which lets a test name an account that the session does not belong to.
    RespGetRedEnvelope Claim(const std::string& id, const std::string& as) {
        ReqGetRedEnvelope request;
        request.mutable_request()->set_uuid(as);
        request.set_id(id);
        const httplib::Headers session{{"Authorization", "Bearer " + sessionTicket}};
        const auto answer =
            httplib::Client(NetSettings::Current().httpRoot)
                .Put("/Redenvelope/get", session, HTTPSendClient::Encrypt(request.SerializeAsString()), "text/plain");
        REQUIRE(answer);
        RespGetRedEnvelope reply;
        REQUIRE(reply.ParseFromString(HTTPSendClient::Decrypt(answer->body).value()));
        return reply;
    }
};

}  // namespace

TEST_CASE("an envelope's gems are split into shares of at least one that add up to its total, the same for its id") {
    // With 10 gems in 10 shares, each share must be exactly 1; 37 in 5 does not divide evenly, so
    // the remainder must still be handed out.
    for (const auto& [total, length] : {std::pair{100, 10}, std::pair{10, 10}, std::pair{37, 5}}) {
        CAPTURE(total);
        const std::vector<int> shares = backend::RedEnvelopes::Split(total, length, 42);
        CHECK(static_cast<int>(shares.size()) == length);
        CHECK(std::accumulate(shares.begin(), shares.end(), 0) == total);
        CHECK(*std::ranges::min_element(shares) >= 1);
        CHECK(backend::RedEnvelopes::Split(total, length, 42) == shares);
    }
}

TEST_CASE_FIXTURE(EnvelopeRig, "a share of an envelope goes to the session's own account, once") {
    const int64_t gems = Balance(backend::Holding::eDiamond);
    const RespGetRedEnvelope first = Claim("e1", uuid);
    CHECK(first.success() == 1);
    CHECK(first.diamond() == 7);
    CHECK(first.redenvelopinfo().draw() == 1);
    CHECK(first.redenvelopinfo().length() == 2);
    REQUIRE(first.playerinfo_size() == 1);
    CHECK(first.playerinfo(0).uuid() == uuid);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);

    // The repeat is answered with the 7 already drawn, under another result code, and the balance
    // stays where the first claim left it.
    const RespGetRedEnvelope again = Claim("e1", uuid);
    CHECK(again.success() == 4);
    CHECK(again.diamond() == 7);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);

    CHECK(Claim("e1", "somebody-else").success() == 0);
    CHECK(Claim("no-such-envelope", uuid).success() == 3);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);
}

TEST_CASE_FIXTURE(EnvelopeRig,
                  "a share of an envelope goes only to a player who has played a day past the first stages") {
    using backend::RedEnvelopes;
    constexpr int64_t kHour = 3'600'000;
    const int64_t gems = Balance(backend::Holding::eDiamond);
    struct Case {
        const char* who;
        int64_t age;
        int64_t stage;
    };
    // Each case fails one condition and meets the other, so neither age nor stage is enough alone.
    for (const Case& each :
         {Case{"made this hour", 0, RedEnvelopes::kShareFromStage + 10},
          Case{"an hour short of a day", RedEnvelopes::kShareAfterMillis - kHour, RedEnvelopes::kShareFromStage},
          Case{"a week old, short of the first stages", 7 * RedEnvelopes::kShareAfterMillis,
               RedEnvelopes::kShareFromStage - 1}}) {
        CAPTURE(each.who);
        Played(each.age, each.stage);
        // It sees the envelope as one who came too late, and nothing is booked.
        const RespGetRedEnvelope none = Claim("e1", uuid);
        CHECK(none.success() == 2);
        CHECK(none.diamond() == 0);
        CHECK(none.redenvelopinfo().draw() == 0);
        CHECK(Balance(backend::Holding::eDiamond) == gems);
    }
    // The share is again 7, the first of the two, so the three refusals used none up. The stage
    // stands exactly at its limit, which is enough.
    Played(RedEnvelopes::kShareAfterMillis, RedEnvelopes::kShareFromStage);
    CHECK(Claim("e1", uuid).diamond() == 7);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);
}

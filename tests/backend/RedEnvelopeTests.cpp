#include <doctest/doctest.h>

#include <httplib.h>

#include <numeric>

#include "backend/StoreRig.h"
#include "backend/world/RedEnvelopes.h"
#include "net/NetSettings.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/http/Draws.pb.h"

namespace {

/// A player with a session on the HTTP side, and an envelope of two shares in a world room.
struct EnvelopeRig : StoreRig {
    EnvelopeRig() {
        InStore(
            [](backend::Database& store) { backend::RedEnvelopes::Put(store, "e1", "3017:hall:1", "r", {7, 3}, 0); });
    }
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

    const RespGetRedEnvelope again = Claim("e1", uuid);
    CHECK(again.success() == 4);
    CHECK(again.diamond() == 7);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);

    CHECK(Claim("e1", "somebody-else").success() == 0);
    CHECK(Claim("no-such-envelope", uuid).success() == 3);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 7);
}

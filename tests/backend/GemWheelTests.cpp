/*
 * Tests the gem wheel from the client's side: its price query, its spins and what each does to the
 * gem balance. The event has to be started before the wheel names a price or turns. After that the
 * price climbs with each spin until the five spins are used up. Spins carry an envelope token,
 * which decides whether a request is a new spin or a repeat of an earlier one.
 */
#include <doctest/doctest.h>

#include "backend/StoreRig.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"

using backend::Holding;

namespace {

// Indexed by the number of spins already made: the first costs 100, the fifth 400.
constexpr uint32_t kPrices[] = {100, 150, 200, 300, 400};
// Indexed by the rateindex of the reply, which must therefore be checked to be below 6 before it
// is used here.
constexpr uint32_t kSegmentGems[] = {50, 100, 200, 300, 500, 1000};

/// A spin with its own envelope token, as the game sends each one.
PlaneTcp::ReqTurnGemWheel Spin(const std::string& token) {
    PlaneTcp::ReqTurnGemWheel request;
    request.mutable_reqbase()->set_token(token);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "the gem wheel names no price and turns not while it does not run") {
    CHECK(Get<PlaneTcp::RespInitGemWheel>(PlaneTcp::ReqInitGemWheel()).consumegem() == 0);
    Grant(Holding::eDiamond, 0, 1000);
    CHECK(Refusal<PlaneTcp::RespTurnGemWheel>(PlaneTcp::ReqTurnGemWheel()) == 1007);
    CHECK(Balance(Holding::eDiamond) == 1000);
    CHECK(Person().gemwheeldata().remainbuynumber() == 0);
}

TEST_CASE_FIXTURE(StoreRig, "each spin of the gem wheel costs the price named before it and pays its segment at once") {
    server->Server().StartEventNow("GemWheel");
    CHECK(Person().gemwheeldata().remainbuynumber() == 5);
    CHECK(Get<PlaneTcp::RespInitGemWheel>(PlaneTcp::ReqInitGemWheel()).consumegem() == kPrices[0]);
    // Asked before the grant below, the spin is refused for want of gems; the loop's first spin
    // still costs kPrices[0], so the refusal uses up no turn.
    CHECK(Refusal<PlaneTcp::RespTurnGemWheel>(PlaneTcp::ReqTurnGemWheel()) == 1002);

    // The five prices add up to 1150, so no spin in the loop can fail for lack of gems, whatever
    // the segments pay.
    Grant(Holding::eDiamond, 0, 5000);
    for (uint32_t spin = 0; spin < 5; ++spin) {
        CAPTURE(spin);
        const int64_t before = Balance(Holding::eDiamond);
        const auto reply = Get<PlaneTcp::RespTurnGemWheel>(Spin("spin" + std::to_string(spin)));
        REQUIRE(reply.rateindex() < 6);
        CHECK(reply.getgemcount() == kSegmentGems[reply.rateindex()]);
        CHECK(reply.gemwheeltimes() == 4 - spin);
        // The reply names the price of the following spin: 150 after the first, 400 after the
        // fourth, and 0 after the fifth, when none is left.
        CHECK(reply.consumegem() == (spin < 4 ? kPrices[spin + 1] : 0));
        // Price and prize are booked together. A second spin that lands on segment 2, for example,
        // changes the balance by -150 + 200 = +50.
        CHECK(Balance(Holding::eDiamond) == before - kPrices[spin] + reply.getgemcount());
        if (spin == 1) {
            // Asked again, the price is the same: the next spin's.
            CHECK(Get<PlaneTcp::RespInitGemWheel>(PlaneTcp::ReqInitGemWheel()).consumegem() == kPrices[2]);
        }
    }
    const int64_t after = Balance(Holding::eDiamond);
    // The sixth spin is refused with a code other than the one for a wheel that does not run, and
    // takes no gems.
    CHECK(Refusal<PlaneTcp::RespTurnGemWheel>(PlaneTcp::ReqTurnGemWheel()) == 1006);
    CHECK(Balance(Holding::eDiamond) == after);
    CHECK(Person().gemwheeldata().remainbuynumber() == 0);
    CHECK(Get<PlaneTcp::RespInitGemWheel>(PlaneTcp::ReqInitGemWheel()).consumegem() == 0);
}

TEST_CASE_FIXTURE(StoreRig, "a spin sent again after a lost reply is answered as the first and turns nothing more") {
    server->Server().StartEventNow("GemWheel");
    Grant(Holding::eDiamond, 0, 1000);
    const auto first = Get<PlaneTcp::RespTurnGemWheel>(Spin("0123456789abcdef01234567"));
    const int64_t after = Balance(Holding::eDiamond);
    // The same token makes this a repeat. The whole reply is compared, so a newly drawn segment or
    // a lower count of turns would show.
    const auto again = Get<PlaneTcp::RespTurnGemWheel>(Spin("0123456789abcdef01234567"));
    CHECK(first.SerializeAsString() == again.SerializeAsString());
    CHECK(Balance(Holding::eDiamond) == after);
    CHECK(Person().gemwheeldata().remainbuynumber() == 4);
    // The next spin, with a token of its own, is a spin.
    const auto next = Get<PlaneTcp::RespTurnGemWheel>(Spin("76543210fedcba9876543210"));
    CHECK(next.gemwheeltimes() == 3);
    // The charge is the second price, 150, so the repeat did not move the price on either.
    CHECK(Balance(Holding::eDiamond) == after - kPrices[1] + next.getgemcount());
}

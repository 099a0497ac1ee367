/*
 * Sends sign-in and chest requests straight to a server, with no page in between, and checks what
 * it pays and what it refuses. Sign and Chest build the requests, and Code turns the expected
 * error into the number a refusal returns. The tests move server.now themselves, so the weekday
 * that counts as today is known at each step.
 */
#include <doctest/doctest.h>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;
/// The server's clock starts on a Wednesday.
constexpr int kWednesday = 3;

// The goods and count are what the client says it is owed. They default to nothing, as the server
// pays the day's own reward.
PlaneTcp::ReqSignInDay Sign(int day, int type, int goods = -1, int count = 0) {
    PlaneTcp::ReqSignInDay request;
    request.set_dayindex(day);
    request.set_signintype(type);
    request.set_goodsid(goods);
    request.set_planeid(-1);
    request.set_count(count);
    return request;
}

// The index counts from 0 and is signed, so that a negative one can be sent as well.
PlaneTcp::ReqSignInDayProgress Chest(int index, int type) {
    PlaneTcp::ReqSignInDayProgress request;
    request.set_rewardindex(index);
    request.set_signintype(type);
    return request;
}

uint32_t Code(backend::ServerError error) {
    return static_cast<uint32_t>(error);
}

}  // namespace

TEST_CASE("a day signs only today, once, in its cycle, and pays the day's reward whatever the request names") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    const StoreHoldings before = player.Holdings();

    // Thursday, asked for on a Wednesday: a day still to come is locked, while the wrong cycle and
    // a day 0 below are malformed requests.
    CHECK(player.Refusal<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(kWednesday + 1, 0)) ==
          Code(backend::ServerError::eNotUnlocked));
    CHECK(player.Refusal<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(kWednesday, 1)) ==
          Code(backend::ServerError::eBadRequest));
    CHECK(player.Refusal<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(0, 0)) ==
          Code(backend::ServerError::eBadRequest));

    // Wednesday's reward is 30 gems: a request for 99999 of them gets 30.
    const auto signed_ = player.Get<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(kWednesday, 0, 5, 99999));
    CHECK(signed_.reward().diamond() == 30);
    // Wednesday is day 3, so bit 2 is set and the mask is 4.
    CHECK(signed_.signnum() == 1u << (kWednesday - 1));
    CHECK(signed_.signeddays() == 1);
    CHECK(player.Holdings().Gems() == before.Gems() + 30);
    CHECK(player.Refusal<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(kWednesday, 0)) ==
          Code(backend::ServerError::eAlreadyClaimed));

    // Login reports it, and an upload that says otherwise changes nothing.
    player.LogIn([](PlaneTcp::Person& upload) { upload.set_signnum(0x7F); });
    const PlaneTcp::Person record = player.LoginRecord();
    // The upload claimed all seven days with 0x7F, yet the record keeps the single bit the server
    // booked.
    CHECK(record.signnum() == 1u << (kWednesday - 1));
    CHECK(backend::ReadUd(record).signeddays() == 1);
    CHECK_FALSE(backend::ReadUd(record).signnewcomertag());
}

TEST_CASE("a chest opens at its days signed, once, and a newcomer's cycle gives way to the later ones") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // The newcomer's gems chest is the second, at three days; its plane chest the first, at seven.
    CHECK(player.Refusal<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(1, 0)) ==
          Code(backend::ServerError::eNotUnlocked));
    // Signs Wednesday, Thursday and Friday as days 3, 4 and 5. The clock moves on after each
    // signing, so that the next day is today when its request arrives, and the loop ends on a
    // Saturday.
    for (int day = kWednesday; day < kWednesday + 3; ++day) {
        player.Get<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(day, 0));
        server.now += kDayMillis;
    }
    // Read after the three signings, so that their rewards do not mix with the chest's 100 gems.
    const int64_t gems = player.Holdings().Gems();
    const auto opened = player.Get<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(1, 0));
    CHECK(opened.reward().diamond() == 100);
    // In this reply the mask is of chests, not of days: index 1 sets bit 1.
    CHECK(opened.signnum() == 0b10);
    CHECK(player.Holdings().Gems() == gems + 100);
    CHECK(player.Refusal<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(1, 0)) ==
          Code(backend::ServerError::eAlreadyClaimed));
    // Three days are signed and this chest wants seven, so it is locked, whereas indexes 9 and -1
    // name no chest.
    CHECK(player.Refusal<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(0, 0)) ==
          Code(backend::ServerError::eNotUnlocked));
    CHECK(player.Refusal<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(9, 0)) ==
          Code(backend::ServerError::eNoSuchThing));
    CHECK(player.Refusal<PlaneTcp::RespSignInDayProgress>(PlaneTcp::SignInDayProgress, Chest(-1, 0)) ==
          Code(backend::ServerError::eNoSuchThing));

    // A newcomer who has the cycle's plane before signing begins the later cycles at the next week.
    HostileClient owner(server, "owner");
    owner.LogIn();
    server.Fund(owner.uuid, [](backend::Ledger& ledger) { ledger.SetLevel(backend::Holding::ePlane, 3, 1); });
    const PlaneTcp::Person record = owner.LoginRecord();
    // With this tag set, the request of type 1 below is accepted, although the same type is a bad
    // request for a player still in the newcomer's cycle.
    CHECK(backend::ReadUd(record).signnewcomertag());
    // Three days on, it is Saturday.
    CHECK(owner.Get<PlaneTcp::RespSignInDay>(PlaneTcp::SignInDay, Sign(kWednesday + 3, 1)).signeddays() == 1);
}

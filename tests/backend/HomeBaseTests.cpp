// The player's home base as the server keeps it: what login carries, the first-entry gift, and the platforms and
// bosses that progress opens, all surviving the next login.

#include <doctest/doctest.h>

#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/client/HostileClient.h"

namespace {

HomelandPlayer LoginHomeland(HostileClient& client) {
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(client.uuid);
    const auto reply = client.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three));
    REQUIRE(reply.syncdata().has_homelandplayerconfig());
    return reply.syncdata().homelandplayerconfig();
}

PlaneTcp::RespPopUpReward WelcomeGift(HostileClient& client) {
    return client.Get<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, PlaneTcp::ReqPopUpReward());
}

}  // namespace

TEST_CASE("login carries the homeland with its running season, an empty base for a new player") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    const HomelandPlayer base = LoginHomeland(player);
    CHECK(base.platformarray_size() == 0);
    REQUIRE(base.homelandbattlepassconfigs_size() == 1);
    const HLBattlePassConfig& season = base.homelandbattlepassconfigs(0);
    CHECK(season.starttime() <= static_cast<uint64_t>(server.now));
    CHECK(season.endtime() > static_cast<uint64_t>(server.now));
    CHECK(season.rewardsscores_size() > 0);
    CHECK(base.versionid() != 0);
    CHECK(base.skillitemarray_size() == 4);
    CHECK(base.skillendtimestamparray_size() == 4);
    CHECK(player.LoginRecord().homeplatformarray_size() == 0);
}

TEST_CASE("the first-entry gift lays out the starter deck once, and a repeat returns the layout alone") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    const auto first = WelcomeGift(player);
    REQUIRE(first.platformarray_size() == 1);
    const HLPlatformConfigData& deck = first.platformarray(0);
    CHECK(deck.position() == 0);
    CHECK(deck.platform().itemid() == 110'000'001);
    REQUIRE(deck.hl_cannondata_size() == 1);
    CHECK(deck.hl_cannondata(0).cannon().itemid() == 111'000'001);
    CHECK(deck.hl_cannondata(0).equipbatteryindex() == 0);
    REQUIRE(first.increase().platformarray_size() == 1);
    CHECK(first.increase().platformarray(0).position() == 0);
    REQUIRE(first.increase().cannonarray_size() == 1);
    CHECK(first.increase().cannonarray(0).count() == 2);

    const auto again = WelcomeGift(player);
    CHECK(again.increase().platformarray_size() == 0);
    CHECK(again.increase().cannonarray_size() == 0);
    REQUIRE(again.platformarray_size() == 1);
    CHECK(again.platformarray(0).SerializeAsString() == deck.SerializeAsString());

    // Another gift than the welcome one does not exist.
    PlaneTcp::ReqPopUpReward other;
    other.set_typeindex(1);
    player.Refusal<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, std::move(other));

    // A fresh login has the deck and the stock; the first platform, given, is not granted again by progress.
    CHECK(LoginHomeland(player).platformarray(0).SerializeAsString() == deck.SerializeAsString());
    const PlaneTcp::Person record = player.LoginRecord();
    REQUIRE(record.homeplatformarray_size() == 1);
    CHECK(record.homeplatformarray(0).position() == 0);
    REQUIRE(record.homecannonarray_size() == 1);
    CHECK(record.homecannonarray(0).count() == 2);
    PlaneTcp::ReqUnlockHomelandStage unlock;
    unlock.add_platformidarray(0);
    unlock.add_bossidarray(0);
    const auto opened = player.Get<PlaneTcp::RespUnlockHomelandStage>(PlaneTcp::UnlockHomelandStage, std::move(unlock));
    CHECK(opened.homeplatformarray_size() == 0);
    CHECK(opened.homebossarray_size() == 1);
    const PlaneTcp::Person later = player.LoginRecord();
    CHECK(later.homeplatformarray_size() == 1);
    REQUIRE(later.homebossplanearray_size() == 1);
    CHECK(later.homebossplanearray(0).itemid() == 112'000'001);
    CHECK(later.homebossplanearray(0).position() == -1);
    CHECK(later.homebossplanearray(0).level() == 1);
}

// What a raider cannot get by its word alone: a base that its list did not offer, decks beaten sooner than their
// waves can be flown, and a revenge that gives one account of a person the loot that the other's raid minted.

#include <doctest/doctest.h>

#include <algorithm>

#include "backend/HomeRaider.h"
#include "backend/RaidReports.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "support/client/HostileClient.h"

namespace {

struct Raider : HomeRaider {
    using HomeRaider::HomeRaider;

    PlaneTcp::RespHomelandQueryList List() {
        return Get<PlaneTcp::RespHomelandQueryList>(PlaneTcp::HomelandQueryList, PlaneTcp::ReqHomelandQueryList());
    }
    std::variant<PlaneTcp::RespHomelandInvade, uint32_t> Invade(const std::string& target) {
        PlaneTcp::ReqHomelandInvade invade;
        invade.set_tplayer(target);
        return Send<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade));
    }
    PlaneTcp::RespVerifyInvadeResult AllBeaten(const std::string& target, int64_t started) {
        return Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, AllDecksBeaten(target, started));
    }
    /// Avenges the last raid on the player's base by that raider, and reports it won that long after its opening.
    PlaneTcp::RespVerifyRevengeResult AvengeOn(const std::string& raider, int64_t after) {
        PlaneTcp::ReqHomelandRevenge start;
        start.set_tplayer(raider);
        start.set_timestamp(Base().attackinformation(0).timestamp());
        const auto revenge = Get<PlaneTcp::RespHomelandRevenge>(PlaneTcp::HomelandRevenge, std::move(start));
        REQUIRE(revenge.isvalid());
        server.now += after;
        PlaneTcp::ReqVerifyRevengeResult won;
        won.set_tplayer(raider);
        won.set_invadetimestamp(revenge.invadetimestamp());
        won.set_isdefeated(true);
        return Get<PlaneTcp::RespVerifyRevengeResult>(PlaneTcp::VerifyRevengeResult, std::move(won));
    }
};

/// A raider and its victim at 900 points, each a device of one person, the victim offered, and a whole raid on it:
/// what the raid showed.
struct RaidRig {
    RaidRig() {
        raider.SetBase(900);
        victim.SetBase(900);
        raider.Offer(victim.uuid);
        raiderBefore = raider.Holdings();
        victimBefore = victim.Holdings();
        const auto opened = raider.Invade(victim.uuid);
        REQUIRE(std::holds_alternative<PlaneTcp::RespHomelandInvade>(opened));
        server.now += 30'000;
        raided = raider.AllBeaten(victim.uuid, std::get<PlaneTcp::RespHomelandInvade>(opened).invadetimestamp());
    }
    HostileServer server;
    Raider raider{server, "one"};
    Raider victim{server, "two"};
    StoreHoldings raiderBefore;
    StoreHoldings victimBefore;
    PlaneTcp::RespVerifyInvadeResult raided;
};

}  // namespace

TEST_CASE(
    "a raid is opened only on a base that the player's list offered, and a list of another day's bases no "
    "more") {
    HostileServer server;
    Raider raider(server, "raider");
    raider.SetBase(500);
    const StoreHoldings before = raider.Holdings();
    // The strongest stored base, which pays four times a listed one's loot, is no target until a list names it.
    std::string strongest;
    {
        backend::Database db(server.StoreFile());
        db.Query("SELECT uuid, record FROM home_bases WHERE uuid <> ?", {raider.uuid}, [&](const backend::Row& row) {
            HomelandPlayer base;
            if (!base.ParseFromString(row.Text(1))) return;
            if (strongest.empty() || base.rankscore() > backend::HomeBases::Load(db, strongest)->rankscore())
                strongest = row.Text(0);
        });
    }
    REQUIRE_FALSE(strongest.empty());
    const auto list = raider.List();
    REQUIRE(std::ranges::find(list.playerarray(), strongest) == list.playerarray().end());
    CHECK(std::holds_alternative<uint32_t>(raider.Invade(strongest)));
    CHECK(raider.Holdings().GrownSince(before).empty());

    // A listed player and a listed computer may be raided: the day's free raids.
    for (const std::string& target : {list.playerarray(0), list.playerarray(list.playerarray_size() - 1)}) {
        CAPTURE(target);
        CHECK(std::holds_alternative<PlaneTcp::RespHomelandInvade>(raider.Invade(target)));
    }
    // The next day's list names other computers; yesterday's are gone with their list.
    const std::string yesterday = list.playerarray(list.playerarray_size() - 1);
    server.now += 24 * 3'600'000;
    const auto next = raider.List();
    if (std::ranges::find(next.playerarray(), yesterday) == next.playerarray().end())
        CHECK(std::holds_alternative<uint32_t>(raider.Invade(yesterday)));
}

TEST_CASE(
    "a raid reported as won in the second that it opened beats no deck; one reported when its waves can have "
    "been flown beats them") {
    HostileServer server;
    Raider raider(server, "raider");
    Raider victim(server, "victim");
    raider.SetBase(1000);
    victim.SetBase(1000);
    raider.Offer(victim.uuid);
    struct Case {
        int64_t after;
        int decks;
    };
    // The first wave comes 4 s after the opening, and each deck takes 8 s at the least.
    for (const Case& entry : {Case{0, 0}, Case{11'999, 0}, Case{12'000, 1}, Case{27'999, 2}, Case{28'000, 3}}) {
        CAPTURE(entry.after);
        const int before = raider.Base().rankscore();
        const int victimBefore = victim.Base().rankscore();
        const auto opened = raider.Invade(victim.uuid);
        REQUIRE(std::holds_alternative<PlaneTcp::RespHomelandInvade>(opened));
        server.now += entry.after;
        const auto result =
            raider.AllBeaten(victim.uuid, std::get<PlaneTcp::RespHomelandInvade>(opened).invadetimestamp());
        const int points = 15 * (entry.decks + (entry.decks == 3 ? 1 : 0));
        CHECK(result.playerdelta() == points);
        CHECK(raider.Base().rankscore() == before + points);
        CHECK(victim.Base().rankscore() == victimBefore - points);
        CHECK((result.increase().gold() == 0) == (entry.decks == 0));
        server.now += 60'000;
    }
}

TEST_CASE_FIXTURE(RaidRig,
                  "two accounts of one person mint nothing by a raid and its revenge: the victim gets back "
                  "only what the raid took from it") {
    REQUIRE(raided.increase().gold() > 0);
    // The victim ran no production, so the raid took nothing of its; its revenge gives nothing back.
    const auto result = victim.AvengeOn(raider.uuid, 30'000);
    CHECK(result.increase().gold() == 0);
    CHECK(result.increase().goods_size() == 0);

    // And the raider's loot is lost with the revenge: four hours on, neither account holds more than before.
    server.now += 4 * 3'600'000;
    PlaneTcp::ReqGetHomelandInvadeReward collect;
    collect.set_uuid(victim.uuid);
    collect.set_timestamp(raided.invadeinformation(0).timestamp());
    CHECK(std::holds_alternative<uint32_t>(
        raider.Send<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward, std::move(collect))));
    CHECK(raider.Holdings().GrownSince(raiderBefore).empty());
    CHECK(victim.Holdings().GrownSince(victimBefore).empty());
}

TEST_CASE_FIXTURE(RaidRig, "a revenge reported as won in the second that it opened gives back nothing") {
    const int victimScore = victim.Base().rankscore();
    const auto result = victim.AvengeOn(raider.uuid, 0);
    CHECK(result.mrankscore() == victimScore);
    CHECK_FALSE(victim.Base().attackinformation(0).isrevenged());
}

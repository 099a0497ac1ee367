// Raids on home bases as the server books them: the targets, the day's free raids, one report for each battle, the
// loot that converts for four hours, revenge, and the base's production run.

#include <doctest/doctest.h>

#include <algorithm>

#include "backend/Backend.h"
#include "backend/HomeRaider.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/HomeRaidRules.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Income.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
namespace rules = backend::home_raids;

// Milliseconds, the unit of server.now. The end timestamps of runs and conversions count seconds,
// so the tests divide server.now by 1000 before comparing the two.
constexpr int64_t kHour = 3'600'000;
/// Long enough for a raid's battle to beat all three decks.
constexpr int64_t kWholeRaid = 30'000;
constexpr int kStamina = static_cast<int>(Holding::eStamina);
// Item id of the first goods entry that the production run pays. The last test looks up the
// player's balance under it.
constexpr uint32_t kFort = 110082;
// The chapter from which a player may raid and produce. Tests that want a refusal set the record
// to one less.
constexpr uint32_t kHomeland = backend::HomeBases::kHomelandStage;

// Sends the raid requests for the tests: Invade opens a battle and hands back its timestamp,
// Report builds the message that closes it, and Raid does both with the clock moved in between.
struct Player : HomeRaider {
    using HomeRaider::HomeRaider;

    /// A raid on a target that the list offered.
    PlaneTcp::RespHomelandInvade Invade(const std::string& target) {
        // A stored base without an offer row for this player is refused, so the row goes in first.
        // A test of that refusal has to build the request itself, as the loop over refused targets
        // does.
        Offer(target);
        PlaneTcp::ReqHomelandInvade invade;
        invade.set_tplayer(target);
        return Get<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade));
    }
    // Derives both summary fields from the decks, so a report agrees with itself unless a test
    // alters it: {true, true, false} gives two beaten decks and no defeat. It sends nothing, which
    // lets a test spoil the message first or send the same one twice.
    static PlaneTcp::ReqVerifyInvadeResult Report(const std::string& target, int64_t started, std::vector<bool> decks) {
        PlaneTcp::ReqVerifyInvadeResult report;
        report.set_tplayer(target);
        // Ties the report to the battle that the invade reply opened; the value has to come from
        // that reply.
        report.set_invadetimestamp(started);
        const int beaten = static_cast<int>(std::ranges::count(decks, true));
        report.set_beated(beaten);
        // Three is the number of decks of a base, not the length of the vector, so two fallen
        // decks out of a list of two are still no defeat.
        report.set_isdefeated(beaten == 3);
        for (const bool fell : decks) report.add_defeatarray(fell);
        return report;
    }
    PlaneTcp::RespVerifyInvadeResult Raid(const std::string& target, std::vector<bool> decks) {
        const int64_t started = Invade(target).invadetimestamp();
        // Stands between the two requests because fallen decks take battle time. The report
        // without a fallen deck in the locking test goes out with no such wait.
        server.now += kWholeRaid;
        return Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, Report(target, started, decks));
    }
};

}  // namespace

TEST_CASE("the raid list names more than five targets, never the player, and the computer's opponents last") {
    HostileServer server;
    Player player(server, "raider");
    player.SetBase(500);
    const auto list =
        player.Get<PlaneTcp::RespHomelandQueryList>(PlaneTcp::HomelandQueryList, PlaneTcp::ReqHomelandQueryList());
    REQUIRE(list.playerarray_size() == rules::kPlayersListed + rules::kComputersListed);
    // Entry i of the player, score, reward and config arrays describes the same target, so their
    // lengths must agree before the loop reads them by one index.
    CHECK(list.scorearray_size() == list.playerarray_size());
    CHECK(list.rewardarray_size() == list.playerarray_size());
    CHECK(list.playerconfigarray_size() == list.playerarray_size());
    CHECK(list.mrankscore() == 500);
    for (int i = 0; i < list.playerarray_size(); ++i) {
        const std::string& uuid = list.playerarray(i);
        CHECK(uuid != player.uuid);
        const bool computer = uuid.find("_dummuy") != std::string::npos;
        // Holds in both directions: a computer's opponent among the first kPlayersListed entries
        // fails, and so does a player's base after them.
        CHECK(computer == (i >= rules::kPlayersListed));
        // The client builds the computer's bases; the others come with theirs, and loot to be had.
        CHECK(list.playerconfigarray(i).platformarray().empty() == computer);
        CHECK(list.rewardarray(i).gold() > 0);
    }
    // The same list all day.
    const auto again =
        player.Get<PlaneTcp::RespHomelandQueryList>(PlaneTcp::HomelandQueryList, PlaneTcp::ReqHomelandQueryList());
    // Comparing the serialized replies covers order, scores, loot and layouts at once, so a list
    // drawn anew for the second request would show up here.
    CHECK(again.SerializeAsString() == list.SerializeAsString());
}

TEST_CASE("three raids a day are free, each further one costs five stamina, and a base under attack is locked") {
    HostileServer server;
    Player player(server, "raider");
    Player other(server, "other");
    Player victim(server, "victim");
    victim.SetBase(600);
    // Raided three times below with no report in between, so a battle still open against this
    // opponent does not keep the same player from opening the next.
    const std::string robot = "x_17_dummuy";

    const int64_t stamina = player.Holdings().Of(kStamina, 0);
    // The reply's counter already includes the raid it opens: 1, 2, 3. The stamina check after the
    // loop shows that none of the three was charged.
    for (int raid = 1; raid <= 3; ++raid) CHECK(player.Invade(robot).dailyattack() == raid);
    CHECK(player.Holdings().Of(kStamina, 0) == stamina);
    // The day's count runs across targets: three raids on the computer's opponent make this first
    // one on the victim the fourth, and so the first to cost stamina.
    const auto fourth = player.Invade(victim.uuid);
    CHECK(fourth.dailyattack() == 4);
    CHECK(fourth.staminaleft() == stamina - rules::kPaidRaidStamina);
    CHECK(player.Holdings().Of(kStamina, 0) == stamina - rules::kPaidRaidStamina);

    // While that battle runs, nobody else gets the victim, and the lock costs the other player nothing.
    const auto locked = other.Invade(victim.uuid);
    CHECK(locked.isinvaded());
    // Zero although the request was answered: an attempt that meets the lock does not use up one
    // of the other player's free raids.
    CHECK(locked.dailyattack() == 0);
    // A lost battle has to be reported as well, since the report is what releases the victim. It
    // carries the timestamp of the fourth raid, the one that holds the lock.
    player.Get<PlaneTcp::RespVerifyInvadeResult>(
        PlaneTcp::VerifyInvadeResult, Player::Report(victim.uuid, fourth.invadetimestamp(), {false, false, false}));
    CHECK_FALSE(other.Invade(victim.uuid).isinvaded());

    // A stored base that the list did not offer is no target; nor the player's own or an unknown player's, even if a
    // list had named them.
    std::string unlisted;
    {
        backend::Database db(server.StoreFile());
        // Picks some base in the store that is neither the player's own nor among the targets
        // offered to it. The victim drops out because Invade wrote an offer row for it.
        unlisted = db.QueryText(
                         "SELECT uuid FROM home_bases WHERE uuid <> ? AND uuid NOT IN "
                         "(SELECT target FROM home_raid_offers WHERE uuid = ?) LIMIT 1",
                         {player.uuid, player.uuid})
                       .value_or("");
    }
    // If no such base were found, the loop would test a blank target instead of an unlisted one,
    // so the test stops here.
    REQUIRE_FALSE(unlisted.empty());
    for (const std::string& target : {player.uuid, std::string("nobody"), std::string("x_1191_dummuy"), unlisted}) {
        CAPTURE(target);
        // These two get an offer row, so their refusal must come from another rule than the
        // missing offer. The other two go without one, which is why the loop does not call Invade:
        // that would offer them all.
        if (target == player.uuid || target == "nobody") player.Offer(target);
        PlaneTcp::ReqHomelandInvade invade;
        invade.set_tplayer(target);
        CHECK(player.Refusal<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade)) != 0);
    }
}

TEST_CASE("a player short of the homeland raids nobody, and takes no loot or score") {
    HostileServer server;
    Player newcomer(server, "newcomer");
    Player victim(server, "victim");
    victim.SetBase(600);
    // Undoes what the HomeRaider constructor did, which had put the player at the homeland's
    // chapter.
    server.EditRecord(newcomer.uuid,
                      [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(kHomeland - 1); });
    const StoreHoldings before = newcomer.Holdings();
    for (const std::string& target : {victim.uuid, std::string("x_17_dummuy")}) {
        CAPTURE(target);
        PlaneTcp::ReqHomelandInvade invade;
        invade.set_tplayer(target);
        // The code is compared exactly because neither target was offered to the newcomer either;
        // a bare "not zero" would not tell which rule had answered. The season tests name this
        // number kNotUnlocked.
        CHECK(newcomer.Refusal<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade)) == 1007);
        // A report of the battle that was never opened is refused too.
        CHECK(newcomer.Refusal<PlaneTcp::RespVerifyInvadeResult>(
                  PlaneTcp::VerifyInvadeResult, Player::Report(target, server.now, {true, true, true})) != 0);
    }
    // Compared after both targets and both kinds of request, so a grant by one of the four refused
    // calls would show.
    CHECK(newcomer.Holdings().GrownSince(before).empty());
    CHECK(victim.Base().rankscore() == 600);
}

TEST_CASE("a raid is reported once: scores, the victim's logs, and loot that converts for four hours") {
    HostileServer server;
    Player player(server, "raider");
    Player victim(server, "victim");
    player.SetBase(1000);
    // The run of 10,000 gold has to be under way before the raid, or there would be no production
    // for the fallen decks to destroy.
    victim.SetBase(700, true);
    const int64_t started = player.Invade(victim.uuid).invadetimestamp();
    server.now += kWholeRaid;

    // A report that does not add up is refused, and the battle stays open for the true one.
    auto wrong = Player::Report(victim.uuid, started, {true, true, false});
    // The deck array still shows two fallen decks and the defeat flag is still false, so the count
    // of three contradicts both.
    wrong.set_beated(3);
    CHECK(player.Refusal<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, std::move(wrong)) != 0);
    // The count of two and the missing defeat agree with this array; what is wrong is its length,
    // as a report has to cover three decks.
    auto twoDecks = Player::Report(victim.uuid, started, {true, true});
    CHECK(player.Refusal<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, std::move(twoDecks)) != 0);

    // Taken before the accepted report, and used again at the end as the base for the gold that
    // the conversion pays.
    const StoreHoldings before = player.Holdings();
    const auto report = player.Get<PlaneTcp::RespVerifyInvadeResult>(
        PlaneTcp::VerifyInvadeResult, Player::Report(victim.uuid, started, {true, true, false}));
    // Fifteen points for a fallen deck, so two make 30: the raider goes from 1000 to 1030 and the
    // victim from 700 to 670.
    CHECK(report.playerdelta() == 30);
    CHECK(report.mrankscore() == 1030);
    CHECK(report.deltascore() == 30);
    CHECK(report.trankscore() == 670);
    CHECK_FALSE(report.isdummy());
    // Two thirds of what the list offered, shown and not yet granted.
    const RewardItems loot = rules::LootOf(700);
    // The loot follows the victim's score before the raid, 700 and not 670. Multiplying first
    // matters in whole numbers: 1,000 gold would give 666, while 2 / 3 taken first is zero.
    CHECK(report.increase().gold() == loot.gold() * 2 / 3);
    CHECK(player.Holdings().GrownSince(before).empty());

    // A report of the same battle again gets the same answer; one of another outcome is refused.
    CHECK(player
              .Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult,
                                                     Player::Report(victim.uuid, started, {true, true, false}))
              .SerializeAsString() == report.SerializeAsString());
    CHECK(player.Refusal<PlaneTcp::RespVerifyInvadeResult>(
              PlaneTcp::VerifyInvadeResult, Player::Report(victim.uuid, started, {true, true, true})) != 0);
    // Still 1030 after the repeated report and the refused one, so the 30 points were booked once.
    CHECK(player.Base().rankscore() == 1030);

    // The victim: the raid in both logs, the score fallen, a fifth of the run destroyed.
    const HomelandPlayer hurt = victim.Base();
    CHECK(hurt.rankscore() == 670);
    REQUIRE(hurt.defenseformation_size() == 1);
    REQUIRE(hurt.attackinformation_size() == 1);
    CHECK(hurt.attackinformation(0).uuid() == player.uuid);
    // The victim's log holds the size of the change without a sign: 30 here, although the victim's
    // score went down by it.
    CHECK(hurt.attackinformation(0).deltascore() == 30);
    REQUIRE(hurt.offlinerewardarray_size() == 1);
    CHECK(hurt.offlinerewardarray(0).isdestroy());
    // A tenth of the run's 10,000 for a fallen deck gives 2,000 for two. The destroyed part moves
    // to an entry of its own, and the total keeps the other 8,000.
    CHECK(hurt.offlinerewardarray(0).reward().gold() == 2'000);
    CHECK(hurt.totalofflinereward().gold() == 8'000);

    // The raider's conversion: not before four hours, then once.
    REQUIRE(report.invadeinformation_size() == 1);
    const HomelandAttackInformation& entry = report.invadeinformation(0);
    CHECK(entry.uuid() == victim.uuid);
    // The four hours count from the report, not from the start of the battle: server.now already
    // includes the thirty seconds of fighting.
    CHECK(entry.endtimestamp() == server.now / 1000 + rules::kConversionSeconds);
    PlaneTcp::ReqGetHomelandInvadeReward collect;
    // The target's uuid and the entry's timestamp together name the conversion, so both are taken
    // from the entry itself.
    collect.set_uuid(entry.uuid());
    collect.set_timestamp(entry.timestamp());
    // Sends a copy, because the same request is needed twice more: once when it is due and once
    // after it has been paid.
    CHECK(player.Refusal<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward,
                                                                PlaneTcp::ReqGetHomelandInvadeReward(collect)) != 0);
    // Lands exactly on the entry's end, and that already counts as due.
    server.now += 4 * kHour;
    const auto got = player.Get<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward,
                                                                       PlaneTcp::ReqGetHomelandInvadeReward(collect));
    CHECK(got.increase().gold() == report.increase().gold());
    CHECK(got.invadeinformation_size() == 0);
    CHECK(player.Holdings().Gold() == before.Gold() + report.increase().gold());
    CHECK(got.change().gold() == player.Holdings().Gold());
    // Sent without judging the reply; what counts is the next line, where the gold must not have
    // grown a second time.
    player.Send<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward, std::move(collect));
    CHECK(player.Holdings().Gold() == before.Gold() + report.increase().gold());
}

/// A raider of 900 points and the victim of 800 whom it raids, with the victim's revenge on it.
struct RevengeRig {
    // Both bases have three decks, but only the victim's has a run under way, since the tests
    // follow what the raid takes from it and the revenge returns.
    RevengeRig() {
        raider.SetBase(900);
        victim.SetBase(800, true);
    }

    // Sent by the victim against the raider, with the timestamp from the victim's own log to name
    // the raid. A revenge that is not allowed comes back as a normal reply with isvalid false, so
    // callers check that field and not a refusal code.
    PlaneTcp::RespHomelandRevenge Revenge(int64_t raidTimestamp) {
        PlaneTcp::ReqHomelandRevenge start;
        start.set_tplayer(raider.uuid);
        start.set_timestamp(raidTimestamp);
        return victim.Get<PlaneTcp::RespHomelandRevenge>(PlaneTcp::HomelandRevenge, std::move(start));
    }

    // Moves the clock before reporting, so a caller that watches a time limit has to add these
    // thirty seconds. The report states the win by its flag and lists no decks.
    PlaneTcp::RespVerifyRevengeResult WinRevenge(int64_t invadeTimestamp) {
        server.now += kWholeRaid;
        PlaneTcp::ReqVerifyRevengeResult won;
        won.set_tplayer(raider.uuid);
        won.set_invadetimestamp(invadeTimestamp);
        won.set_isdefeated(true);
        return victim.Get<PlaneTcp::RespVerifyRevengeResult>(PlaneTcp::VerifyRevengeResult, std::move(won));
    }

    // Declared before the players because both are built on it. Members are destroyed in reverse
    // order, so it also outlives them.
    HostileServer server;
    Player raider{server, "raider"};
    Player victim{server, "victim"};
};

TEST_CASE_FIXTURE(RevengeRig,
                  "revenge gives back what the raid took of the production once, within the raid's four hours, and "
                  "ends the raider's conversion") {
    raider.Raid(victim.uuid, {true, false, false});
    // A copy, since Base() returns a temporary; it also keeps the log entry as it was before the
    // revenge changes it.
    const HomelandAttackInformation raid = victim.Base().attackinformation(0);
    CHECK(raid.deltascore() == 15);

    // One off the true timestamp matches no raid in the log. It comes first, so the next request
    // also shows that a failed try does not spend the revenge.
    CHECK_FALSE(Revenge(raid.timestamp() + 1).isvalid());
    const auto opened = Revenge(raid.timestamp());
    REQUIRE(opened.isvalid());
    CHECK(opened.platformarray_size() == 3);

    // A tenth of the run for the deck that fell; the loot that the raider got was never the victim's.
    const int64_t lost = victim.Base().offlinerewardarray(0).reward().gold();
    // One fallen deck takes 10,000 / 10 = 1,000.
    CHECK(lost == 1'000);
    CHECK(raid.gotitem().gold() > lost);
    const StoreHoldings before = victim.Holdings();
    const auto result = WinRevenge(opened.invadetimestamp());
    CHECK(result.increase().gold() == lost);
    CHECK(victim.Holdings().Gold() == before.Gold() + lost);
    CHECK(result.change().gold() == victim.Holdings().Gold());
    // The raid had moved 15 points, to 785 for the victim and 915 for the raider; the revenge puts
    // both back to 800 and 900.
    CHECK(result.mrankscore() == 800);
    CHECK(result.trankscore() == 900);
    CHECK(victim.Base().attackinformation(0).isrevenged());
    CHECK_FALSE(Revenge(raid.timestamp()).isvalid());
    // What came back no longer counts as destroyed by raiders.
    for (const HomelandOfflineReward& part : victim.Base().offlinerewardarray()) CHECK_FALSE(part.isdestroy());

    // The raider's loot is lost: it cannot be collected, only written off.
    const HomelandAttackInformation converting = raider.Base().invadeinformation(0);
    CHECK(converting.isrevenged());
    // Without this wait the refusal below could just as well mean that the conversion was still
    // running.
    server.now += 4 * kHour;
    PlaneTcp::ReqGetHomelandInvadeReward collect;
    collect.set_uuid(converting.uuid());
    collect.set_timestamp(converting.timestamp());
    CHECK(raider.Refusal<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward,
                                                                std::move(collect)) != 0);
    PlaneTcp::ReqRemoveInvadeInformation remove;
    remove.set_uuid(converting.uuid());
    remove.set_timestamp(converting.timestamp());
    CHECK(raider.Get<PlaneTcp::RespRemoveInvadeInformation>(PlaneTcp::RemoveInvadeInformation, std::move(remove))
              .invadeinformation_size() == 0);
}

TEST_CASE_FIXTURE(RevengeRig,
                  "a revenge won after the raider collected the loot takes back the score and the lost production, "
                  "and none of the loot") {
    const auto report = raider.Raid(victim.uuid, {true, false, false});
    const HomelandAttackInformation raid = victim.Base().attackinformation(0);
    // With loot of zero, the claim that the victim gets none of it would prove nothing.
    REQUIRE(raid.gotitem().gold() > 0);
    // The revenge opens in the raid's last minute; its battle outlasts the raider's conversion.
    server.now += 4 * kHour - 60'000;
    const auto opened = Revenge(raid.timestamp());
    REQUIRE(opened.isvalid());
    // Takes the raid past its four hours while the revenge is open. The win is then reported
    // another thirty seconds later and still counts, so the limit applies to opening a revenge,
    // not to finishing it.
    server.now += 2 * 60'000;
    PlaneTcp::ReqGetHomelandInvadeReward collect;
    collect.set_uuid(victim.uuid);
    collect.set_timestamp(report.invadeinformation(0).timestamp());
    // The open revenge does not hold the loot back: the raider collects before the battle is
    // decided.
    raider.Get<PlaneTcp::RespGetHomelandInvadeReward>(PlaneTcp::GetHomelandInvadeReward, std::move(collect));

    const StoreHoldings before = victim.Holdings();
    const auto result = WinRevenge(opened.invadetimestamp());
    // Exactly the destroyed tenth of the run. Gold taken from the raider's collected loot would
    // push the sum above it.
    CHECK(result.increase().gold() == 1'000);
    CHECK(victim.Holdings().Gold() == before.Gold() + 1'000);
    CHECK(result.mrankscore() == 800);
    CHECK(victim.Base().attackinformation(0).isrevenged());
}

TEST_CASE_FIXTURE(RevengeRig, "a raid left unavenged for four hours can no longer be avenged") {
    raider.Raid(victim.uuid, {true, true, true});
    // Four hours to the millisecond after the report is already too late, the same moment at which
    // a raider's conversion becomes due.
    server.now += 4 * kHour;
    CHECK_FALSE(Revenge(victim.Base().attackinformation(0).timestamp()).isvalid());
}

TEST_CASE("the production run is started and collected once each, and yields by the furthest stage") {
    HostileServer server;
    Player player(server, "producer");
    // One chapter short, so the first attempt to start a run must fail; the same player then
    // succeeds at chapter 16.
    server.EditRecord(player.uuid,
                      [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(kHomeland - 1); });
    CHECK(player.Refusal<PlaneTcp::RespCreateHomelandOfflineReward>(PlaneTcp::CreateHomelandOfflineReward,
                                                                    PlaneTcp::ReqCreateHomelandOfflineReward()) != 0);
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(16); });
    const auto run = player.Get<PlaneTcp::RespCreateHomelandOfflineReward>(PlaneTcp::CreateHomelandOfflineReward,
                                                                           PlaneTcp::ReqCreateHomelandOfflineReward());
    // Eight hours in seconds, while the clock further down moves by 8 * kHour in milliseconds.
    CHECK(run.endtimestamp() - run.starttimestamp() == 8 * 3600);
    CHECK(run.increase().gold() == 3'400);
    REQUIRE(run.increase().goods_size() == 2);
    CHECK(run.increase().goods(0).itemid() == kFort);
    // Refused because a run is under way, and the request after it because that run has not ended.
    CHECK(player.Refusal<PlaneTcp::RespCreateHomelandOfflineReward>(PlaneTcp::CreateHomelandOfflineReward,
                                                                    PlaneTcp::ReqCreateHomelandOfflineReward()) != 0);
    CHECK(player.Refusal<PlaneTcp::RespGetHomelandOfflineReward>(PlaneTcp::GetHomelandOfflineReward,
                                                                 PlaneTcp::ReqGetHomelandOfflineReward()) != 0);

    const StoreHoldings before = player.Holdings();
    server.now += 8 * kHour;
    const auto got = player.Get<PlaneTcp::RespGetHomelandOfflineReward>(PlaneTcp::GetHomelandOfflineReward,
                                                                        PlaneTcp::ReqGetHomelandOfflineReward());
    // The yield is fixed at the start: what is paid eight hours later is the very reward that the
    // start announced.
    CHECK(got.increase().SerializeAsString() == run.increase().SerializeAsString());
    // Zero means that no run is under way, which is also why the second collection below is
    // refused.
    CHECK(got.endtimestamp() == 0);
    CHECK(player.Holdings().Gold() == before.Gold() + 3'400);
    // Goods are held by item id, so the balance is read under kFort and must grow by the count
    // that the start announced.
    CHECK(player.Holdings().Of(static_cast<int>(Holding::eGoods), kFort) ==
          before.Of(static_cast<int>(Holding::eGoods), kFort) + run.increase().goods(0).count());
    CHECK(player.Refusal<PlaneTcp::RespGetHomelandOfflineReward>(PlaneTcp::GetHomelandOfflineReward,
                                                                 PlaneTcp::ReqGetHomelandOfflineReward()) != 0);
}

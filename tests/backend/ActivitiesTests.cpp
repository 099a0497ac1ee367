/*
 * Tests the server's rules for activities, sweeps, campaign drops and the forbidden zone by
 * playing them from the client's side. ActivitiesRig supplies the common moves: reach a stage,
 * enter, pay the stamina, and read the holdings back. A request goes out through PlaneTcpOp or as
 * a bare message, and for the former the game runs until the callback has answered. The running
 * game and the server both keep counts, so a test that changes one by hand must bring the other
 * along before the two are compared.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "backend/ServerRig.h"
#include "backend/StoreRig.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/store/Database.h"
#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/rules/StaminaRecovery.h"
#include "data/table/DataSets.h"
#include "data/tasks/DailyTaskType.h"
#include "game/Facets.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/modes/sweep/SweepData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "net/wire/Base64.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/Stage.h"

namespace {

/// The gold raid, open from the fourth stage on, at 5 stamina.
constexpr int kGoldRaid = 0;
// A day's entries for a player without cards: three that cost stamina, then two more at 50 gems
// each. With both cards the tests below expect four and three.
constexpr int kFreeEntries = 3;
constexpr int kBoughtEntries = 2;
constexpr uint32_t kEntryGems = 50;

}  // namespace

// A logged-in game and its server, with helpers that wait for the answer before they return, so
// that a test reads as a plain sequence of steps.
struct ActivitiesRig : ClientServerRig {
    struct Held {
        uint32_t diamond = 0;
        int stamina = 0;
    };
    // Asks the login's second step again instead of reading the Wallet, so that the numbers are
    // the server's. A test can therefore compare two calls, one before and one after a step,
    // whatever the running game believes.
    Held Holdings() {
        const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
        UD ud;
        // The text carries three characters in front of its Base64, which have to go before
        // decoding. The view points into the person above, which is why that is kept in a variable
        // of its own.
        const auto bytes = wire::FromBase64(std::string_view(person.ud()).substr(3));
        REQUIRE(bytes);
        REQUIRE(ud.ParseFromString(*bytes));
        return {person.diamond(), ud.staminacount()};
    }
    /// Past the stages that lock the activities.
    void Reach(int stage) {
        // The stage is set twice, in the player's record and in the running game's progress, so
        // that both sides agree that the activity is open.
        EditRecord(
            [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(static_cast<uint32_t>(stage)); });
        Running<PlayerProgress>().mAchieveStage_ = stage;
    }
    struct Entered {
        bool success = false;
        int drops = 0;
        uint32_t diamond = 0;
        int buysLeft = 0;
        int entriesLeft = 0;
    };
    // Sends one entry and returns what the callback was given, refused or not. The optional tells
    // a refusal, which fills it with success false, from an answer that does not come, which fails
    // the test at the wait below.
    Entered Enter(int activity, bool withGems) {
        std::optional<Entered> outcome;
        PlaneTcpOp::EnterActivityLevelNew(
            activity, -1, withGems, [&](bool success, auto drops, uint32_t diamond, int buys, int entries) {
                outcome = Entered{success, static_cast<int>(drops.size()), diamond, buys, entries};
            });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    /// As the ready window enters with stamina: the entry, then the stamina taken here and booked there.
    Entered EnterWithStamina(int activity) {
        const Entered entered = Enter(activity, false);
        // A refused entry must leave both counts alone. After a granted one the game's stamina
        // goes down first and the server's follows by its own request; leaving out either would
        // make the mirror check find a difference.
        if (entered.success) {
            Wallet& wallet = Running<Wallet>();
            wallet.SetEnergyValue(wallet.mStamina_ - Tables().Read(tables::Activity::Stamina, activity));
            DeductStamina(activity);
        }
        return entered;
    }
    // Each line names one difference between the ledger and the game, so an empty list means that
    // they agree. The capture shows the lines when the check fails.
    void CheckMirrored() {
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
    // Returns the cost that the callback reports and drops its success flag: the tests below read
    // a refusal from the cost of -1.
    int DeductStamina(int activity) {
        std::optional<int> cost;
        PlaneTcpOp::DeductStaminaOfActivity(activity, [&](bool, int staminaCost) { cost = staminaCost; });
        REQUIRE(game.RunUntil([&] { return cost.has_value(); }));
        return *cost;
    }
};

// Walks through one whole day of the gold raid: refused while locked, three entries for stamina,
// one for gems, and one bought ahead of its use. The account starts without gems, so each grant of
// 50 pays for exactly one purchase.
TEST_CASE_FIXTURE(ActivitiesRig, "an activity entry takes one of the day's entries, and its stamina once") {
    LogIn();
    {
        // The guard stands in a block of its own around the call that is to be refused, so that
        // the steps after it run without it.
        const ExpectedError tip("error code:");
        CHECK_FALSE(Enter(kGoldRaid, false).success);
    }
    // The unlock stage and the stamina cost come from the tables, so that the test follows them
    // when the balance changes.
    Reach(Tables().Read(tables::Activity::UnlockStage, kGoldRaid));
    const Held before = Holdings();
    const Entered first = EnterWithStamina(kGoldRaid);
    REQUIRE(first.success);
    CHECK(first.entriesLeft == kFreeEntries - 1);
    CHECK(first.buysLeft == kBoughtEntries);
    const int stamina = Tables().Read(tables::Activity::Stamina, kGoldRaid);
    {
        // The stamina request comes again: it is not paid twice.
        const ExpectedError tip("error code:");
        CHECK(DeductStamina(kGoldRaid) == -1);
    }
    CHECK(Holdings().stamina == before.stamina - stamina);

    // The day's entries run out, and those bought with gems need the gems.
    for (int entry = 1; entry < kFreeEntries; ++entry) REQUIRE(EnterWithStamina(kGoldRaid).success);
    {
        const ExpectedError tip("error code:");
        // The two refusals have different grounds: the first has no entry left, the second may
        // still buy one but has no gems to pay with.
        CHECK_FALSE(Enter(kGoldRaid, false).success);
        CHECK_FALSE(Enter(kGoldRaid, true).success);
    }
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, kEntryGems); });
    const Entered bought = Enter(kGoldRaid, true);
    REQUIRE(bought.success);
    // The 50 gems granted just above are gone again, which puts the price of one entry at exactly
    // 50.
    CHECK(bought.diamond == before.diamond);
    CHECK(bought.buysLeft == kBoughtEntries - 1);
    CHECK(bought.entriesLeft == 0);
    // The window sets the server's gems; a gem entry owes no stamina.
    Running<Wallet>().SetDiamondDebug(static_cast<int>(bought.diamond));
    {
        const ExpectedError tip("error code:");
        CHECK(DeductStamina(kGoldRaid) == -1);
    }
    // Only the three free entries have cost stamina. Neither the repeated request nor the entry
    // for gems has moved the count.
    CHECK(Holdings().stamina == before.stamina - kFreeEntries * stamina);

    // The last bought entry, bought ahead, becomes a free one.
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, kEntryGems); });
    PlaneTcp::ReqBuyActivityTimes buy;
    buy.set_actvity(kGoldRaid);
    buy.set_buytimes(1);
    // Sends a copy, because the same request is sent once more below and has to be whole then.
    const auto ahead = Get<PlaneTcp::RespBuyActivityTimes>(PlaneTcp::ReqBuyActivityTimes(buy));
    CHECK(ahead.buyremainingtimes() == 0);
    // Buying ahead turns one purchase into one entry to use: no purchase is left, and the entries
    // go from 0 to 1.
    CHECK(ahead.enterremainingtimes() == 1);
    CHECK(ahead.diamondleft() == 0);
    CHECK(Refusal<PlaneTcp::RespBuyActivityTimes>(std::move(buy)) == 1006);
    // The gems were paid when the entry was bought, so it is entered like a free one and owes
    // stamina again.
    REQUIRE(EnterWithStamina(kGoldRaid).success);
    // The game's gems need no setting here: the grant of 50 and the purchase for 50 cancel out,
    // and the wallet already stands at that balance.
    CheckMirrored();
}

// The game adds these entries itself as soon as a card is bought, and offers them; the server must take them.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "the honour card sells one more entry a day, and both month cards give one more free") {
    LogIn();
    Reach(Tables().Read(tables::Activity::UnlockStage, kGoldRaid));
    // Both cards are given by their counters alone, without a purchase. The 150 gems pay for
    // exactly the three entries that the honour card's player may buy.
    Fund([](backend::Ledger& ledger) {
        ledger.SetCounter(backend::counters::kHonourCardForever, 1);
        ledger.SetCounter(backend::counters::kDiscountCardForever, 1);
        ledger.Grant(backend::Holding::eDiamond, 0, 3 * kEntryGems);
    });
    // Four entries instead of three, with 3, 2, 1 and 0 left after them. The last would be refused
    // if the server did not count the cards.
    for (int entry = 1; entry <= kFreeEntries + 1; ++entry) {
        const Entered free = EnterWithStamina(kGoldRaid);
        REQUIRE(free.success);
        CHECK(free.entriesLeft == kFreeEntries + 1 - entry);
    }
    // Three purchases instead of two, leaving 2, 1 and 0. The wallet takes over the server's gems
    // after each, as the window does, and the attempt after the loop finds the day's limit
    // reached.
    for (int entry = 1; entry <= kBoughtEntries + 1; ++entry) {
        const Entered bought = Enter(kGoldRaid, true);
        REQUIRE(bought.success);
        CHECK(bought.buysLeft == kBoughtEntries + 1 - entry);
        Running<Wallet>().SetDiamondDebug(static_cast<int>(bought.diamond));
    }
    const ExpectedError limit("error code:1006");
    CHECK_FALSE(Enter(kGoldRaid, true).success);
}

// The points recovered since the last spend are in each count that the server gives, so the stamp that comes with
// it is the start of the point under way: the game counts on from there, and must not grant those points again.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "each stamina count of the server comes with the stamp from which its next point counts") {
    LogIn();
    backend::StaminaRules rules;
    // The rules are worked out from the tables and this ledger, then read back, so that the test
    // counts with the same cap and period as the server.
    Fund([&](backend::Ledger& ledger) {
        ledger.SetStaminaRules(backend::StaminaRulesOf(Tables(), ledger));
        rules = ledger.StaminaRule();
        // Leaves exactly 3 points, a known start from which the recovered ones can be counted.
        ledger.SpendStamina(ledger.Stamina() - 3);
    });
    const auto period = static_cast<int32_t>(rules.secondsPerPoint);
    // Two and a half periods: two points are whole and the third is half done. Multiplying before
    // dividing keeps the half; with a period of 720 s this is 1800 s.
    game.Clock().Advance(std::chrono::seconds(period * 5 / 2));

    // One reply's count and stamp, with a name that tells in a failure which of the three replies
    // it was.
    struct Given {
        std::string reply;
        int count;
        int64_t stamp;
    };
    std::vector<Given> given;
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    UD ud;
    const auto bytes = wire::FromBase64(std::string_view(person.ud()).substr(3));
    REQUIRE(bytes);
    REQUIRE(ud.ParseFromString(*bytes));
    given.push_back({"login", ud.staminacount(), static_cast<int64_t>(ud.staminatimestamp())});
    const auto refreshed = Get<PlaneTcp::RespRefreshStamina>(PlaneTcp::ReqRefreshStamina());
    given.push_back({"refresh", refreshed.staminacount(), refreshed.staminatimestamp()});
    // The third way to get a count. Its points come on top of the recovered ones, so only its
    // stamp is judged below, and the exact count is checked on the login alone.
    PlaneTcp::ReqBuyEnergy advert;
    advert.set_modeindex(1);
    const auto bought = Get<PlaneTcp::RespBuyEnergy>(std::move(advert));
    given.push_back({"bought", bought.energycount(), bought.refreshtime()});

    // Taken after the three replies, in whole seconds like the stamps.
    const int64_t now = game.Clock().UtcMillis() / 1000;
    CHECK(given[0].count == 3 + 2);
    for (const Given& reply : given) {
        CAPTURE(reply.reply);
        // The game's own recovery is run on the server's numbers. With the stamp at two periods
        // after the spending, now is half a period on and grants nothing, and one period later is
        // one and a half and grants one. A stamp left at the spending would grant the two
        // recovered points a second time here.
        CHECK(StaminaRecovery::Step(reply.count, rules.cap, period, reply.stamp, now).granted == 0);
        CHECK(StaminaRecovery::Step(reply.count, rules.cap, period, reply.stamp, now + period).granted == 1);
    }
}

// Follows the stamina of one sweep on both sides: the game takes 5 at once, the server takes 5
// with the request, and a refresh then brings the server's count back to the game.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "an activity sweep takes an entry and 5 stamina, and the stamina refresh is the server's") {
    LogIn();
    Reach(Tables().Read(tables::Activity::UnlockStage, kGoldRaid));
    // A whole raid flown before opened its sweep.
    EditRecord([](PlaneTcp::Person& record) { record.add_sweeptypeunlucktag(2); });
    const Held before = Holdings();
    // The sweep window takes the 5 stamina by itself before it asks.
    Wallet& wallet = Running<Wallet>();
    wallet.SetEnergyValue(wallet.mStamina_ - 5);
    SweepData sweep;
    sweep.Init(0, TestEngine::kStartUtcMillis / 1000, 900, SweepType::ST_annihulate, 0);
    // Filled only on success, so a refused sweep leaves it empty and fails the test at the wait.
    std::optional<std::pair<int, int>> left;
    PlaneTcpOp::UploadActivitySweepData(sweep, true, kGoldRaid, kGoldRaid, false,
                                        [&](bool success, int entries, int buys) {
                                            if (success) left.emplace(entries, buys);
                                        });
    REQUIRE(game.RunUntil([&] { return left.has_value(); }));
    // A sweep uses up a free entry just as a flown raid does, 3 to 2, and leaves the purchases as
    // they were.
    CHECK(left->first == kFreeEntries - 1);
    CHECK(left->second == kBoughtEntries);
    CHECK(Running<Wallet>().mStamina_ == before.stamina - 5);

    // Twelve minutes give one point back, on the server's count.
    game.RunSeconds(720.5);
    // The wait ends when the wallet shows 5 taken and 1 given back, 4 below the start. The half
    // second over the twelve minutes keeps the point from falling on the very edge.
    PlaneTcpOp::RefreshStamina();
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().mStamina_ == before.stamina - 4; }));
    CHECK(Holdings().stamina == before.stamina - 4);
    CheckMirrored();
}

// The server draws the drops at the entry and pays the report against that plan. The test
// therefore needs a plan with something in it, asks for it twice, and then reports more than it
// holds.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "a campaign entry plans its drops, a resumed one gets the same, and no more is granted") {
    LogIn();
    PlaneTcp::ReqNormalLevelEnterNew enter;
    enter.set_level(1);
    // The plan is drawn; over a few battles some wave drops something.
    PlaneTcp::RespNormalLevelEnterNew planned;
    // An open battle keeps its plan, so entering again would bring the same empty one. Each
    // further round first settles the battle with an empty report and grants 5 stamina for the
    // next entry.
    for (int battle = 0; battle < 20 && planned.dropinfo_size() == 0; ++battle) {
        if (battle > 0) {
            PlaneTcp::ReqNormalLevelOverAboutData report;
            report.set_level(1);
            Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
            Fund([](backend::Ledger& ledger) { ledger.GrantStamina(5); });
            game.RunSeconds(1);
        }
        planned = Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::ReqNormalLevelEnterNew(enter));
    }
    // The draw is by chance: were nothing planned in 20 battles, the checks below would have
    // nothing to check, so the test stops here.
    REQUIRE(planned.dropinfo_size() > 0);
    // Entered again without a report in between. Comparing the serialized bytes covers the whole
    // reply, not only the drops.
    const auto resumed = Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::ReqNormalLevelEnterNew(enter));
    CHECK(resumed.SerializeAsString() == planned.SerializeAsString());

    // The report holds every planned stack twice over, and a stack that was never planned.
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    // Adds up the planned counts by item, since one item may drop in more than one wave while the
    // package is compared by its total.
    std::map<uint32_t, uint32_t> goods;
    int pieces = 0;
    for (const PlaneTcp::DropInfo& wave : planned.dropinfo()) {
        CHECK(wave.targetwave_() >= 0);
        for (const GoodsItem& item : wave.items()) {
            goods[item.itemid()] += item.count();
            GoodsItem& twice = *report.add_dropgoodsitemlist();
            twice.set_itemid(item.itemid());
            twice.set_count(2 * item.count());
        }
        // Equipment is claimed twice by listing the piece again, where the goods above double
        // their count. Only the planned pieces are added to the sum.
        for (const EquipmentItem& piece : wave.equipments()) {
            *report.add_dropeuqipitemlist() = piece;
            *report.add_dropeuqipitemlist() = piece;
            pieces += static_cast<int>(piece.count());
        }
    }
    GoodsItem& forged = *report.add_dropgoodsitemlist();
    forged.set_itemid(11 * 10000 + 45);
    forged.set_count(9);
    // Read after the entry and just before the report, so that the difference to the later reading
    // is what the report alone has paid.
    const PlaneTcp::Person before = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    const PlaneTcp::Person after = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();

    // An item that the player does not hold counts as 0, so that a first stack can be compared
    // like a larger one.
    const auto countOf = [](const PlaneTcp::Person& person, uint32_t key) {
        for (const GoodsItem& item : person.goodpackage().items()) {
            if (item.itemid() == key) return item.count();
        }
        return 0u;
    };
    // A planned stack of 3 is reported as 6 and must add 3: the plan is paid, not the claim.
    for (const auto& [key, count] : goods) {
        CAPTURE(key);
        CHECK(countOf(after, key) == countOf(before, key) + count);
    }
    CHECK(countOf(after, 11 * 10000 + 45) == countOf(before, 11 * 10000 + 45));
    // Pieces are compared by their total number, as the same piece may lie in the package already.
    int piecesBefore = 0;
    int piecesAfter = 0;
    for (const EquipmentItem& piece : before.equipmentpackage().items()) piecesBefore += piece.count();
    for (const EquipmentItem& piece : after.equipmentpackage().items()) piecesAfter += piece.count();
    CHECK(piecesAfter == piecesBefore + pieces);
    CheckMirroredAfterRestart();
}

// Compares two views of one plan: the dictionary that the game fills from the reply, and the reply
// that the server gives when it is asked again.
TEST_CASE_FIXTURE(ActivitiesRig, "the game deals a campaign entry's planned drops to the waves that the server named") {
    LogIn();
    // Maps a wave to the number of items that the game holds for it.
    std::map<int, size_t> planned;
    for (int battle = 0; battle < 20 && planned.empty(); ++battle) {
        if (battle > 0) {
            PlaneTcp::ReqNormalLevelOverAboutData report;
            report.set_level(1);
            Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
            Fund([](backend::Ledger& ledger) { ledger.GrantStamina(5); });
        }
        std::optional<bool> entered;
        // The operation counts levels from 0 and the message from 1, so level 0 here is the level
        // 1 that is reported above and asked for below.
        PlaneTcpOp::NormalLevelEnterNew(0, true, [&](bool success, auto drops, auto firstDrops) {
            entered = success;
            Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        });
        REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
        REQUIRE(*entered);
        for (const auto& [wave, items] : Manager<ServerDrops>().mRunningDropInfoDic_) planned[wave] = items.size();
    }
    REQUIRE_FALSE(planned.empty());
    // The same plan comes as the server keeps it.
    PlaneTcp::ReqNormalLevelEnterNew again;
    again.set_level(1);
    const auto kept = Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(again));
    std::map<int, size_t> sent;
    for (const PlaneTcp::DropInfo& wave : kept.dropinfo()) {
        // A stack of goods is one item to the game whatever its count, while equipment becomes one
        // item for each piece: two stacks and one entry of 3 pieces make 5.
        size_t items = static_cast<size_t>(wave.items_size());
        for (const EquipmentItem& piece : wave.equipments()) items += piece.count();
        sent[wave.targetwave_()] = items;
    }
    CHECK(sent == planned);
}

// Settles with no battle open, with the wrong one, with the right one, and with that one again.
// Only the third may pay, and the fourth must repeat its answer.
TEST_CASE_FIXTURE(ActivitiesRig, "an activity battle is settled once, with its coins, experience and gems' gold") {
    LogIn();
    Reach(Tables().Read(tables::Activity::UnlockStage, kGoldRaid));
    const uint32_t gold = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person().gold();
    // A refusal is turned into a pair of -1, which no payment can be mistaken for, and a missing
    // answer still fails at the wait.
    const auto settle = [&](int activity) {
        std::optional<std::pair<int, int>> paid;
        PlaneTcpOp::ActivityLevelOverAboutData(activity, 50, {}, {}, 2, 0, 3, -1, 0,
                                               [&](bool success, int coins, int exchange, int, auto) {
                                                   paid = success ? std::pair{coins, exchange} : std::pair{-1, -1};
                                               });
        REQUIRE(game.RunUntil([&] { return paid.has_value(); }));
        return *paid;
    };
    {
        const ExpectedError none("error code:404");
        // Nothing is open yet.
        CHECK(settle(kGoldRaid) == std::pair{-1, -1});
    }
    REQUIRE(EnterWithStamina(kGoldRaid).success);
    {
        const ExpectedError other("error code:400");
        // The entry was for the gold raid, so a report for another activity is refused, and the
        // raid stays open for its own report below.
        CHECK(settle(kGoldRaid + 1) == std::pair{-1, -1});
    }
    const auto first = settle(kGoldRaid);
    CHECK(first.first == 50);
    CHECK(first.second > 0);
    // Sent again after a time-out: the same answer, and nothing more.
    CHECK(settle(kGoldRaid) == first);
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    // Read after two identical reports, so the sum shows that the coins and the exchanged gold
    // were added once.
    CHECK(person.gold() == gold + 50 + static_cast<uint32_t>(first.second));
    CHECK(person.level() * 1000 + person.exp() > 0);

    // The next battle's entry forgets what was kept for this one, which nothing can ask for again.
    const auto kept = [&] {
        backend::Database store(ServerStore());
        // Looks into the server's store directly, as no reply tells how many answers are kept. A
        // query without a row gives -1.
        return store.QueryInt("SELECT COUNT(*) FROM replies WHERE uuid = ?", {uuid}).value_or(-1);
    };
    const int64_t oneBattle = kept();
    REQUIRE(EnterWithStamina(kGoldRaid).success);
    const auto second = settle(kGoldRaid);
    CHECK(second.first == 50);
    // The number is the same after the second battle as after the first, so the kept answers do
    // not pile up with each battle.
    CHECK(kept() == oneBattle);
    CHECK(settle(kGoldRaid) == second);
}

// The same revival is asked for before the entry, during the battle and after the settlement. Only
// the one in the middle may cost gems.
TEST_CASE_FIXTURE(ActivitiesRig, "a plane lost in an activity battle is revived for gems while that battle is open") {
    LogIn();
    Reach(Tables().Read(tables::Activity::UnlockStage, kGoldRaid));
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 100); });
    PlaneTcp::ReqBattleRevive revive;
    revive.set_usetype(2);
    CHECK(Refusal<PlaneTcp::RespBattleRevive>(PlaneTcp::ReqBattleRevive(revive)) == 404);
    REQUIRE(EnterWithStamina(kGoldRaid).success);
    // Read after the entry, so that the 30 gems below are the revival's alone.
    const uint32_t gems = Holdings().diamond;
    const auto revived = Get<PlaneTcp::RespBattleRevive>(PlaneTcp::ReqBattleRevive(revive));
    CHECK(revived.reduce().diamond() == 30);
    CHECK(revived.diamondcount() == gems - 30);
    CHECK(Holdings().diamond == gems - 30);

    std::optional<bool> settled;
    PlaneTcpOp::ActivityLevelOverAboutData(kGoldRaid, 50, {}, {}, 2, 0, 3, -1, 0,
                                           [&](bool success, int, int, int, auto) { settled = success; });
    REQUIRE(game.RunUntil([&] { return settled.has_value(); }));
    REQUIRE(*settled);
    // At least 70 of the 100 gems are left, enough for another revival, so the refusal comes from
    // the closed battle and not from the price.
    CHECK(Refusal<PlaneTcp::RespBattleRevive>(PlaneTcp::ReqBattleRevive(revive)) == 404);
    CHECK(Holdings().diamond == gems - 30);
}

TEST_CASE_FIXTURE(ActivitiesRig,
                  "a forbidden-zone level is settled once, with its coins, its gems' gold and no more experience than "
                  "it gives") {
    LogIn();
    constexpr int kZone = 3;
    Reach(Tables().Read(tables::Activity::UnlockStage, kZone));
    const PlaneTcp::Person before = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    std::optional<bool> entered;
    PlaneTcpOp::EnterActivityLevelNew(kZone, kZone, false,
                                      [&](bool success, auto, uint32_t, int, int) { entered = success; });
    REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
    REQUIRE(*entered);
    // Reports 70 coins, a million experience and 4 gems left over. Each call sends the same
    // report, so a second one stands for a repeated message.
    const auto settle = [&] {
        std::optional<std::pair<int, int>> paid;
        PlaneTcpOp::IllegalZoneModeOverAboutData(kZone, 70, {}, 1'000'000, 4,
                                                 [&](bool success, int count, int exchange, int, auto) {
                                                     paid = success ? std::pair{count, exchange} : std::pair{-1, -1};
                                                 });
        REQUIRE(game.RunUntil([&] { return paid.has_value(); }));
        return *paid;
    };
    // The battle's kills count toward the pass, as the client counts them at every settlement.
    Running<BattleTally>().mKillMonsterCountInBattle_ = 9;
    Running<BattleTally>().mKillBossCountInBattle_ = 1;
    const auto first = settle();
    CHECK(first.first == 70);
    // Nine monsters and one boss make 10. It is read before the report is repeated.
    CHECK(Get<PlaneTcp::RespGetBattlePassKillCount>(PlaneTcp::ReqGetBattlePassKillCount()).killcount() == 10);
    // The gems left are paid at the furthest stage's rate, as the client would count them.
    CHECK(first.second == 4 * Tables().Read(tables::Stage::GoldPerGem, static_cast<int>(before.stage().chapter())));
    // The repeated report gets the same answer, and the gold and the task count below, read after
    // it, show that it was booked once.
    CHECK(settle() == first);
    const PlaneTcp::Person after = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    CHECK(after.gold() == before.gold() + 70 + static_cast<uint32_t>(first.second));
    // It is an activity flown, once, for the week's task as the game counts it.
    const auto activitiesFlown = [](const PlaneTcp::Person& person) {
        // A player without this week's task entry has flown none, so the first flight counts from
        // 0 to 1.
        for (const WeekTaskInfos& info : person.weektaskinfos())
            if (info.type() == static_cast<uint32_t>(DailyTaskType::ePlayActivityGame)) return info.achivecount();
        return 0u;
    };
    CHECK(activitiesFlown(after) == activitiesFlown(before) + 1);
    // However much the report claims, the level gives its own experience: not a rank's worth of them.
    CHECK(after.level() <= before.level() + 1);
}

// Sends progress messages alone, without a battle. An empty one passes, a claim to have passed a
// level does not, and the gold has to be the same at the end.
TEST_CASE_FIXTURE(StoreRig,
                  "the zone's progress that the game sends after its battles is taken within its levels, "
                  "and only for a level flown, and grants nothing") {
    const int64_t gold = Balance(backend::Holding::eGold);
    // Builds a report of levels passed and of best points, 1000 for the first level, 2000 for the
    // second and so on. The two numbers are set apart so that they can contradict each other.
    const auto progress = [](int completed, int levels) {
        PlaneTcp::ReqIllegalZoneAboutData request;
        request.set_illegalzonearchivedcount(completed);
        for (int level = 0; level < levels; ++level) request.add_illegalmaxpoints(1000 * (level + 1));
        return request;
    };
    Get<PlaneTcp::RespIllegalZoneAboutData>(progress(0, 0));
    Get<PlaneTcp::RespIllegalZoneAboutData>(progress(0, 1));
    // No level was flown: none was passed.
    CHECK(Refusal<PlaneTcp::RespIllegalZoneAboutData>(progress(1, 5)) == 400);
    // Counts out of range are refused as well: fewer than none passed, six passed, and points for
    // six levels.
    CHECK(Refusal<PlaneTcp::RespIllegalZoneAboutData>(progress(-1, 1)) == 400);
    CHECK(Refusal<PlaneTcp::RespIllegalZoneAboutData>(progress(6, 1)) == 400);
    CHECK(Refusal<PlaneTcp::RespIllegalZoneAboutData>(progress(1, 6)) == 400);
    CHECK(Balance(backend::Holding::eGold) == gold);
}

// Takes the sweep from locked to paid: refused before a rush, refused after one that is a wave
// short, opened by a whole one, and paid once its time is over.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "the boss rush's sweep opens with a whole rush and pays its pilot materials, which the game holds") {
    constexpr int kBossRush = tables::Activity::row::BossRush;
    LogIn();
    Reach(Tables().Read(tables::Activity::UnlockStage, kBossRush));
    // Returns whether the server took the sweep, so that the same call serves for the refusals and
    // for the start.
    const auto startSweep = [&] {
        SweepData sweep;
        sweep.Init(0, game.Clock().UtcMillis() / 1000, 1200, SweepType::ST_bossRush, 0);
        std::optional<bool> started;
        PlaneTcpOp::UploadActivitySweepData(sweep, false, kBossRush, kBossRush, false,
                                            [&](bool success, int, int) { started = success; });
        REQUIRE(game.RunUntil([&] { return started.has_value(); }));
        return *started;
    };
    {
        // Not yet flown to its end: no sweep.
        const ExpectedError locked("error code:1007");
        CHECK_FALSE(startSweep());
    }
    // Read from the table, so that one wave short and a whole rush keep their meaning when the
    // number of waves changes.
    const int waves = Tables().Read(tables::Activity::Waves, kBossRush);
    const auto fly = [&](int passed) {
        REQUIRE(EnterWithStamina(kBossRush).success);
        // The waves flown: none is passed sooner than 3 s.
        game.Clock().Advance(std::chrono::minutes(1));
        std::optional<bool> settled;
        // Only a rush with each of its waves passed is reported with 1 in place of -1. The minute
        // before it covers up to 20 waves at 3 s each.
        PlaneTcpOp::ActivityLevelOverAboutData(kBossRush, 0, {}, {}, passed, 0, 0, passed == waves ? 1 : -1, 0,
                                               [&](bool success, int, int, int, auto) { settled = success; });
        REQUIRE(game.RunUntil([&] { return settled.has_value(); }));
        REQUIRE(*settled);
    };
    fly(waves - 1);
    {
        const ExpectedError locked("error code:1007");
        CHECK_FALSE(startSweep());
    }
    fly(waves);
    const PlaneTcp::Person record = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    // The whole rush has put the sweep's tag on the record, and has put it there once.
    CHECK(std::ranges::count(record.sweeptypeunlucktag(), 1u) == 1);
    REQUIRE(startSweep());

    // The rush's waves drop between these many pilot materials; the sweep brings seven tenths of a roll of them.
    int least = 0, most = 0;
    // Adds up the smallest and the largest roll over the rush's waves, which gives the range for
    // one whole rush. Links to other tables are passed over.
    for (const DataLinkList& link : Tables().Links(tables::Activity::kTable, kBossRush)) {
        if (link.table != tables::ActivityWave::kNumber) continue;
        least += link.Value(0);
        most += link.Value(1);
    }
    // With at least 1, the lower bound below is ceil(0.7), which is 1, so an empty reward cannot
    // pass.
    REQUIRE(least >= 1);
    game.Clock().Advance(std::chrono::seconds(1200));
    std::optional<SharedList<BaseItemData>> paid;
    // Kept apart from the rewards, so that an answer that brings none ends the wait and fails at
    // its own check.
    bool answered = false;
    PlaneTcpOp::GetSweepReward(SweepType::ST_bossRush, 0, [&](auto rewards, int) {
        answered = true;
        paid = std::move(rewards);
    });
    REQUIRE(game.RunUntil([&] { return answered; }));
    REQUIRE(paid.has_value());
    int materials = 0;
    for (const auto& item : *paid) {
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        REQUIRE(goods);
        // The pilots' badges, no random material that the game would roll by itself, and no gold.
        CHECK(static_cast<int>(goods->mItemType_) >= 62);
        CHECK(static_cast<int>(goods->mItemType_) <= 68);
        materials += goods->mCount_;
        // As the sweep's result window adds them.
        Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*item), true);
    }
    // The bounds are rounded up after the seven tenths: a range from 5 to 11 would allow 4 to 8
    // materials.
    CHECK(materials >= static_cast<int>(std::ceil(least * 0.7)));
    CHECK(materials <= static_cast<int>(std::ceil(most * 0.7)));
    // The game holds the materials as the ledger does. (The rank that the settlements' experience gave is the
    // settlement window's to add, which this test leaves out.)
    for (const std::string& line : CheckLedgerMirrorsGame(*server)) CHECK_MESSAGE(!line.starts_with("goods"), line);
}

// The sweep's type and its activity are sent separately, so the server has to check that they
// belong together besides checking that the sweep is unlocked.
TEST_CASE_FIXTURE(ActivitiesRig,
                  "the gold raid's and the chase's sweeps open only with a whole run, and take an entry only of their "
                  "own activity") {
    constexpr int kChase = tables::Activity::row::Chase;
    constexpr int kAnnihilationSweep = 2, kChaseSweep = 3;
    LogIn();
    Reach(30);
    // Sends the bare message, because the client's own call would not show the code. The result
    // holds either the reply or the error number.
    const auto sweep = [&](int activity, int type) {
        PlaneTcp::ReqUploadActivitySweep request;
        request.set_actvity(activity);
        request.set_sweeptype(type);
        request.set_startsweeptime(static_cast<uint64_t>(game.Clock().UtcMillis() / 1000));
        request.set_sweeptotaltime(900);
        return Ask<PlaneTcp::RespUploadActivitySweep>(std::move(request));
    };
    // Gives the error number, or 0 when the server accepted, so that an accepted sweep fails the
    // comparison instead of throwing.
    const auto refusal = [&](int activity, int type) {
        const ExpectedError logged("error code:");
        const auto outcome = sweep(activity, type);
        return std::holds_alternative<uint32_t>(outcome) ? std::get<uint32_t>(outcome) : 0u;
    };
    // Neither was flown to its end.
    CHECK(refusal(kGoldRaid, kAnnihilationSweep) == 1007);
    CHECK(refusal(kChase, kChaseSweep) == 1007);
    // Unlocks the chase's sweep by its tag instead of flying a chase. The refusal that follows is
    // thus about the activity, 400, and no longer about the lock, 1007.
    EditRecord([](PlaneTcp::Person& record) { record.add_sweeptypeunlucktag(3); });
    // The chase's sweep is not paid with one of the gold raid's entries.
    CHECK(refusal(kGoldRaid, kChaseSweep) == 400);
    const auto started = sweep(kChase, kChaseSweep);
    REQUIRE(std::holds_alternative<PlaneTcp::RespUploadActivitySweep>(started));
    // The chase counts its own entries: one of three is used, and the refused attempts before have
    // taken none.
    CHECK(std::get<PlaneTcp::RespUploadActivitySweep>(started).enterremainingtimes() == kFreeEntries - 1);
}

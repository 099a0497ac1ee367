/*
 * Sends proving-ground requests as a player and checks the reply, the balances and the stored
 * record together. The first rig writes the player's stage straight into that record and gives
 * each request its own token. A battle passes a gate, then a payment, then the scoring, so the
 * tests first bring the gems to known amounts. The second rig works with the loaded tables and
 * recomputes from them the rank experience that a settlement must pay.
 */
#include <doctest/doctest.h>

#include "backend/StoreRig.h"
#include "data/Tables.h"
#include "data/table/DataSets.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/Rank.h"

using backend::Holding;

namespace {

constexpr int64_t kCard = 110077;
constexpr int64_t kTicket = 110078;

struct TrialRig : StoreRig {
    /// Past the stage that opens the proving ground.
    TrialRig() { Reach(7); }
    // Writes the chapter into the stored record instead of playing to it, so a test can also go
    // back: the constructor sets 7 and the battle test later drops to 4.
    void Reach(uint32_t stage) {
        EditRecord([&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(stage); });
    }
    template <class Request>
    Request Fresh() {
        Request request;
        // The counter rises before use, so a rig sends token-1, token-2 and so on. Two equal
        // upgrades in a row would otherwise look like one request sent twice.
        request.mutable_reqbase()->set_token("token-" + std::to_string(++tokens));
        return request;
    }
    PlaneTcp::ReqUpgradePlaneAttribute Upgrade(uint32_t type) {
        auto request = Fresh<PlaneTcp::ReqUpgradePlaneAttribute>();
        request.set_attributetype(type);
        return request;
    }
    PlaneTcp::ReqSetTrialFieldTallScore Score(uint32_t level, uint32_t score, bool passed, uint32_t coins = 0) {
        auto request = Fresh<PlaneTcp::ReqSetTrialFieldTallScore>();
        request.set_curlevel(level);
        request.set_curscore(score);
        request.set_ispass(passed);
        request.set_coincount(coins);
        return request;
    }
    int tokens = 0;
};

}  // namespace

TEST_CASE_FIXTURE(TrialRig, "a proving-ground upgrade takes its cards and gold, and none without both") {
    // Granting the difference sets the gold to exactly 10,000 whatever the player starts with; the
    // difference may be negative. The refusal that follows is therefore for the missing card, not
    // for gold.
    Grant(Holding::eGold, 0, 10'000 - Balance(Holding::eGold));
    CHECK(Refusal<PlaneTcp::RespUpgradePlaneAttribute>(Upgrade(0)) == 1004);
    CHECK(Refusal<PlaneTcp::RespUpgradePlaneAttribute>(Upgrade(3)) == 404);
    Grant(Holding::eGoods, kCard, 3);
    const auto reply = Get<PlaneTcp::RespUpgradePlaneAttribute>(Upgrade(0));
    CHECK(reply.tfdata().planehplv() == 1);
    CHECK(reply.reduce().gold() == 1000);
    CHECK(Balance(Holding::eGold) == 9000);
    CHECK(Balance(Holding::eGoods, kCard) == 2);
    // The next level costs two cards and 1500 gold.
    CHECK(Get<PlaneTcp::RespUpgradePlaneAttribute>(Upgrade(0)).tfdata().planehplv() == 2);
    CHECK(Balance(Holding::eGoods, kCard) == 0);
    CHECK(Balance(Holding::eGold) == 7500);
    CHECK(Person().trialfielddata().planehplv() == 2);
    CHECK(Person().trialfielddata().planeatklv() == 0);
}

TEST_CASE_FIXTURE(TrialRig,
                  "a proving-ground battle takes a pass or 50 gems, keeps the best score and opens the next") {
    Grant(Holding::eDiamond, 0, -Balance(Holding::eDiamond));
    // Not before the stage from which the events hub offers it: the gems stay.
    Grant(Holding::eDiamond, 0, 50);
    Reach(4);
    CHECK(Refusal<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 100, true)) == 1007);
    CHECK(Balance(Holding::eDiamond) == 50);
    Fund([](backend::Ledger& ledger) { ledger.Spend(Holding::eDiamond, 0, 50); });
    // From there on, before the stage of its first level's row.
    Reach(5);
    // With no gems and no ticket held, level 1 is refused with 1007 while level 0 gets as far as
    // 1002. The check that a level is open thus comes before the payment.
    CHECK(Refusal<PlaneTcp::RespSetTrialFieldTallScore>(Score(1, 100, true)) == 1007);
    CHECK(Refusal<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 100, true)) == 1002);
    Grant(Holding::eGoods, kTicket, 1);
    const auto first = Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 5000, true, 120));
    CHECK(first.reduce().goods_size() == 1);
    CHECK(Balance(Holding::eGoods, kTicket) == 0);
    CHECK(first.tfdata().currentpasstalllevelnum() == 1);
    CHECK(first.tfdata().leveltallscore(0) == 5000);

    // No ticket is left, so this battle takes gems: 60 - 50 = 10. A failed try is charged too, and
    // its 3000 must not replace the 5000.
    Grant(Holding::eDiamond, 0, 60);
    const auto second = Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 3000, false));
    CHECK(second.reduce().diamond() == 50);
    CHECK(Balance(Holding::eDiamond) == 10);
    CHECK(second.tfdata().leveltallscore(0) == 5000);
    // A score past what the level's waves can bring is cut.
    Grant(Holding::eDiamond, 0, 50);
    const auto cut = Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(1, 4'000'000'000u, true));
    CHECK(cut.tfdata().leveltallscore(1) < 4'000'000'000u);
    CHECK(cut.tfdata().currentpasstalllevelnum() == 2);
    CHECK(Person().trialfielddata().leveltallscore(0) == 5000);
}

namespace {

/// A logged-in player whose game has the tables loaded, as the settlement reads them.
struct TrialTablesRig : ClientServerRig {
    TrialTablesRig() { LogIn(); }
    PlaneTcp::Person Person() {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    }
};

}  // namespace

TEST_CASE_FIXTURE(TrialTablesRig,
                  "a proving-ground battle pays the rank experience that the game's settlement grants, once") {
    constexpr int kTrialFieldKind = 7;
    // Ends on the first activity row of this kind. The table must hold one, since the loop has no
    // other end.
    int level = 0;
    while (Tables().Read(tables::Activity::Kind, level) != kTrialFieldKind) ++level;
    constexpr int kWaves = 3;
    int64_t gain = Tables().Read(tables::Activity::Exp, level) +
                   int64_t{Tables().Read(tables::Activity::ExpPerWave, level)} * kWaves;
    // With a gain of zero the checks at the end would pass even if nothing were paid.
    REQUIRE(gain > 0);
    // Where the game's settlement takes the rank and its experience from there.
    uint32_t rank = Person().level();
    int64_t held = Person().exp() + gain;
    // A rank's row holds the experience needed to leave it, and reaching that exactly is enough.
    // With 250 held and rows of 100 and 120, two ranks are gained and 30 stays.
    while (held >= Tables().Read(tables::Rank::Experience, static_cast<int>(rank))) {
        held -= Tables().Read(tables::Rank::Experience, static_cast<int>(rank));
        ++rank;
    }
    PlaneTcp::ReqActivityLevelOverAboutData battle;
    battle.mutable_reqbase()->set_token("first");
    battle.set_activityindex(level);
    battle.set_passwavecount(kWaves);
    Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ReqActivityLevelOverAboutData(battle));
    // Sent again after a time-out.
    battle.mutable_reqbase()->set_token("again");
    Get<PlaneTcp::RespActivityLevelOverAboutData>(std::move(battle));
    CHECK(Person().level() == rank);
    CHECK(Person().exp() == held);
}

TEST_CASE_FIXTURE(TrialRig,
                  "a level whose battle the week's turn overtook is paid and keeps no score in the new week") {
    // Enough for five battles at 50 gems: the two before the turn leave 150, and the late one
    // leaves the 100 checked below.
    Grant(Holding::eDiamond, 0, 250 - Balance(Holding::eDiamond));
    Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 5000, true));
    Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(1, 5000, true));
    // The week turns while the third level's battle is flown.
    Fund([](backend::Ledger& ledger) { ledger.SetCounter("trial.season", ledger.Counter("trial.season") + 1); });
    const int64_t gold = Balance(Holding::eGold);
    // Level 2 is open only because levels 0 and 1 were passed before the counter moved. The battle
    // still costs 50 gems and pays its 100 coins as gold, but the reply already shows the new
    // season's empty record.
    const auto late = Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(2, 7000, true, 100));
    CHECK(late.reduce().diamond() == 50);
    CHECK(Balance(Holding::eDiamond) == 100);
    CHECK(Balance(Holding::eGold) == gold + 100);
    CHECK(late.tfdata().currentpasstalllevelnum() == 0);
    CHECK(late.tfdata().leveltallscore_size() == 0);
    // Only that one battle: the new week's levels are reached afresh.
    CHECK(Refusal<PlaneTcp::RespSetTrialFieldTallScore>(Score(1, 100, true)) == 1007);
    CHECK(Balance(Holding::eDiamond) == 100);
    CHECK(Get<PlaneTcp::RespSetTrialFieldTallScore>(Score(0, 300, true)).tfdata().leveltallscore(0) == 300);
}

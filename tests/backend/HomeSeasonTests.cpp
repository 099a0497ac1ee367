/*
 * Plays the season's rewards against a server through its requests: the homeland pass with its
 * free and paid tracks, the ladder ranks, and the fort chest opened for gold or gems. SeasonRig
 * puts the player into a given state by writing to the store or ledger, and builds requests that
 * carry a fresh token. The tests then send them and compare replies, balances and what a new login
 * reports. Refused requests are checked by their exact code, and several tests look afterwards for
 * traces that a refusal should not leave.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "backend/StoreRig.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Income.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using backend::Holding;

namespace {

constexpr uint32_t kNotUnlocked = 1007;
constexpr uint32_t kAlreadyClaimed = 1005;
constexpr uint32_t kNoSuchThing = 404;
constexpr uint32_t kNotEnoughGold = 1001;
constexpr uint32_t kBadRequest = 400;
/// The store's homeland pass.
constexpr int kPassProduct = 271;
// The open mode as the request carries it. A value beyond these two is answered with kBadRequest.
constexpr int kGoldMode = 1;
constexpr int kGemMode = 0;
/// The blue cannon-attack booster, as the wire names goods: its item type and 110000.
constexpr uint32_t kCannonAtkBooster2 = 110124;

struct SeasonRig : StoreRig {
    // The number goes up with each call, so two claims alike in content still reach the server as
    // two requests with different tokens.
    template <class Request>
    Request Fresh() {
        Request request;
        request.mutable_reqbase()->set_token("token-" + std::to_string(++tokens));
        return request;
    }
    // Asks through a login step instead of reading the store, so the tests see the state that a
    // client would be given.
    HomelandPlayer Homeland() {
        return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata().homelandplayerconfig();
    }
    int Season() { return Homeland().homelandbattlepassconfigs(0).battlepassseasion(); }
    // The score is a ledger counter whose name depends on the season, so the running season is
    // asked for first and the counter set after.
    void SetPassScore(int score) {
        const std::string counter = backend::home_season::PassScoreCounter(Season());
        Fund([&](backend::Ledger& ledger) { ledger.SetCounter(counter, score); });
    }
    // Levels count from zero: the free ones go into the normal list and the paid ones into the
    // special list, and either may be empty.
    PlaneTcp::ReqHomelandBattlePassRewardGet Claim(std::vector<int> free, std::vector<int> paid) {
        auto request = Fresh<PlaneTcp::ReqHomelandBattlePassRewardGet>();
        request.mutable_normalreward()->Add(free.begin(), free.end());
        request.mutable_specialreward()->Add(paid.begin(), paid.end());
        return request;
    }
    // Takes two steps: the store sells the pass and yields an order, and the pay request then
    // delivers that order to the player.
    void BuyPass() {
        auto pay = Fresh<PlaneTcp::ReqPay>();
        pay.set_orderinfo(server->Server().SellInStore(uuid, kPassProduct, ""));
        Get<PlaneTcp::RespPay>(std::move(pay));
    }
    // Saves a new base over whatever was there, with nothing but the two scores set.
    void SetBase(int score, int highest) {
        InStore([&](backend::Database& store) {
            HomelandPlayer base;
            base.set_rankscore(score);
            base.set_highestscore(highest);
            backend::HomeBases::Save(store, uuid, base);
        });
    }
    PlaneTcp::ReqHomelandRankReward Ranks(std::vector<uint32_t> ranks) {
        auto request = Fresh<PlaneTcp::ReqHomelandRankReward>();
        request.mutable_selectarray()->Add(ranks.begin(), ranks.end());
        return request;
    }
    PlaneTcp::ReqGetCannonBoxReward Open(int mode, uint32_t chest = 0) {
        auto request = Fresh<PlaneTcp::ReqGetCannonBoxReward>();
        request.set_index(chest);
        request.set_openmode(static_cast<uint32_t>(mode));
        return request;
    }
    // Adds up the counts instead of the entries, since one entry may stand for several cannons.
    static int Units(const google::protobuf::RepeatedPtrField<HLCannonItem>& cannons) {
        int units = 0;
        for (const HLCannonItem& cannon : cannons) units += static_cast<int>(cannon.count());
        return units;
    }
    int tokens = 0;
};

}  // namespace

TEST_CASE_FIXTURE(SeasonRig, "login carries the running pass of ten levels, and its state, even without a base") {
    const HomelandPlayer homeland = Homeland();
    REQUIRE(homeland.homelandbattlepassconfigs_size() >= 1);
    const HLBattlePassConfig& config = homeland.homelandbattlepassconfigs(0);
    CHECK(config.rewardsscores_size() == 10);
    CHECK(config.battlepassepayindex() == kPassProduct);
    CHECK(config.starttime() < config.endtime());
    CHECK(config.battlepassseasion() > 0);
    CHECK(homeland.homelandbattlepassdata().lastpassseasion_() == config.battlepassseasion());
    CHECK_FALSE(homeland.homelandbattlepassdata().hadpayspecialreward_());
    // Zero as long as the pass is not bought; after the purchase it carries the season's end.
    CHECK(homeland.battlepassendtime() == 0);
}

TEST_CASE_FIXTURE(SeasonRig, "pass levels are claimed once each, the special ones only once the store's order is in") {
    // Enough for the last of the ten levels, so a refusal further down cannot come from the score.
    SetPassScore(3000);
    const int64_t gems = Balance(Holding::eDiamond);
    // Every level of the free track at once, as the claim-all sends it.
    const auto all = Get<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}));
    CHECK(all.hlbattlepassdata().normalrewardindexes__size() == 10);
    // Four of the ten levels pay gems, 260 together.
    CHECK(all.increase().diamond() == 30 + 50 + 80 + 100);
    CHECK(Balance(Holding::eDiamond) == gems + 260);
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({3}, {})) == kAlreadyClaimed);
    // Levels run from 0 to 9, so 10 is the first that does not exist.
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({10}, {})) == kNoSuchThing);
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({}, {0})) == kNotUnlocked);

    // The pass's own request grants nothing and tells the state, however often it comes.
    const int64_t before = Balance(Holding::eDiamond);
    for (int ask = 0; ask < 2; ++ask) {
        CHECK_FALSE(Get<PlaneTcp::RespGetHomelandBattlePassVip>(Fresh<PlaneTcp::ReqGetHomelandBattlePassVip>())
                        .hlbattlepassdata()
                        .hadpayspecialreward_());
    }
    BuyPass();
    // A second purchase in the season is delivered and adds nothing, rather than staying undelivered for good.
    BuyPass();
    // Bought with the order: the activation that follows only reads it, and a second one changes nothing.
    for (int ask = 0; ask < 2; ++ask) {
        CHECK(Get<PlaneTcp::RespGetHomelandBattlePassVip>(Fresh<PlaneTcp::ReqGetHomelandBattlePassVip>())
                  .hlbattlepassdata()
                  .hadpayspecialreward_());
    }
    // Two purchases and four activation requests later the gems are unchanged: the pass opens the
    // special track but pays nothing itself.
    CHECK(Balance(Holding::eDiamond) == before);
    const auto special = Get<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({}, {0, 4}));
    CHECK(special.increase().diamond() == 100 + 150);
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({}, {4})) == kAlreadyClaimed);

    // A fresh login says the same.
    const HomelandPlayer homeland = Homeland();
    CHECK(homeland.homelandbattlepassdata().normalrewardindexes__size() == 10);
    CHECK(homeland.homelandbattlepassdata().specialrewardindexes__size() == 2);
    CHECK(homeland.homelandbattlepassdata().hadpayspecialreward_());
    // The season's end is in milliseconds in the config and in seconds here, hence the division.
    CHECK(homeland.battlepassendtime() == static_cast<int64_t>(homeland.homelandbattlepassconfigs(0).endtime() / 1000));
}

TEST_CASE_FIXTURE(SeasonRig, "a pass level that the score has not reached is refused, and claims nothing else") {
    // Reaches levels 0 and 1 but not level 2.
    SetPassScore(160);
    // Level 0 alone would be granted; joined with level 2 the whole claim fails. The next two
    // lines show that it was not marked as claimed and can still be had.
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({0, 2}, {})) == kNotUnlocked);
    CHECK(Homeland().homelandbattlepassdata().normalrewardindexes__size() == 0);
    CHECK(Get<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({0, 1}, {})).increase().gold() == 3000);
    CHECK(Refusal<PlaneTcp::RespHomelandBattlePassRewardGet>(Claim({}, {})) == kBadRequest);
}

TEST_CASE_FIXTURE(SeasonRig, "ladder ranks pay once each, as far as the highest score reached") {
    // The present score is set below the highest because the ranks go by the 1300: rank 6 lies
    // within it, rank 7 beyond.
    SetBase(900, 1300);
    const int64_t gems = Balance(Holding::eDiamond);
    const auto claimed = Get<PlaneTcp::RespHomelandRankReward>(Ranks({0, 1, 6}));
    CHECK(std::ranges::equal(claimed.gotarray(), std::vector<uint32_t>{0, 1, 6}));
    CHECK(claimed.increase().diamond() == 20 + 40 + 140);
    CHECK(Balance(Holding::eDiamond) == gems + 200);
    // Rank 2 could be claimed, but the paid rank 1 beside it sinks the request. The last check
    // finds no 2 among the claimed ranks.
    CHECK(Refusal<PlaneTcp::RespHomelandRankReward>(Ranks({2, 1})) == kAlreadyClaimed);
    CHECK(Refusal<PlaneTcp::RespHomelandRankReward>(Ranks({7})) == kNotUnlocked);
    CHECK(Refusal<PlaneTcp::RespHomelandRankReward>(Ranks({21})) == kNoSuchThing);
    CHECK(std::ranges::equal(Homeland().gotrankarray(), std::vector<uint32_t>{0, 1, 6}));
}

TEST_CASE_FIXTURE(SeasonRig,
                  "the fort chest climbs its gold ladder through the day and doubles every tenth gem opening") {
    Grant(Holding::eGold, 0, 200'000);
    Grant(Holding::eDiamond, 0, 5'000);
    CHECK(Person().cannonboxopengold(0) == 5000);
    // Nine plain gem openings remain before the doubled one.
    CHECK(Person().cannonboxopendoublelefttimes(0) == 9);

    const int64_t gold = Balance(Holding::eGold);
    const auto first = Get<PlaneTcp::RespGetCannonBoxReward>(Open(kGoldMode));
    // The totals come after the price and before the goods, which the client adds to them.
    CHECK(first.change().gold() == gold - 5000);
    // The final balance is the reply's total plus its goods: the chest brings gold of its own on
    // top of the price paid.
    CHECK(Balance(Holding::eGold) == gold - 5000 + first.increase().gold());
    CHECK(first.increase().gold() >= 2000);
    CHECK(Units(first.increase().cannonarray()) == 1);
    CHECK(first.boxbuygold() == 10000);
    CHECK(Units(Person().homecannonarray()) == 1);
    CHECK(Person().cannonboxopengold(0) == 10000);

    int doubled = 0;
    for (int opening = 1; opening <= 10; ++opening) {
        const auto reply = Get<PlaneTcp::RespGetCannonBoxReward>(Open(kGemMode));
        // Counts the plain openings still to come: (19 - 1) % 10 = 8 after the first, 0 after the
        // ninth, and 9 again after the tenth, which was the doubled one.
        CHECK(reply.doublerequiredtimes() == static_cast<uint32_t>((19 - opening) % 10));
        if (Units(reply.increase().cannonarray()) == 2) ++doubled;
        CHECK(reply.increase().diamond() >= (opening == 10 ? 20u : 10u));
        // Every gem opening brings the blue cannon booster, twice when doubled.
        const auto booster = std::ranges::find_if(
            reply.increase().goods(), [](const GoodsItem& goods) { return goods.itemid() == kCannonAtkBooster2; });
        CHECK(booster != reply.increase().goods().end());
    }
    CHECK(doubled == 1);
    // One cannon from the gold opening, nine from the plain gem openings and two from the doubled
    // one, twelve in total.
    CHECK(Units(Person().homecannonarray()) == 1 + 9 + 2);
    // Gem openings take no gold. The bound is a lower one because the chests may bring gold.
    CHECK(Balance(Holding::eGold) >= gold - 5000);

    CHECK(Refusal<PlaneTcp::RespGetCannonBoxReward>(Open(2)) == kBadRequest);
    CHECK(Refusal<PlaneTcp::RespGetCannonBoxReward>(Open(kGoldMode, 1)) == kNoSuchThing);
}

TEST_CASE_FIXTURE(SeasonRig,
                  "a fort chest that the player cannot pay opens nothing, and the next day's gold price starts again") {
    // What the first opening costs; what it brings is less than the second's 10000.
    Fund([](backend::Ledger& ledger) {
        // Emptied first, so that the 5,000 granted next is the whole balance, whatever the player
        // started with.
        ledger.Spend(Holding::eGold, 0, ledger.Balance(Holding::eGold));
        ledger.Grant(Holding::eGold, 0, 5'000);
    });
    Get<PlaneTcp::RespGetCannonBoxReward>(Open(kGoldMode));
    CHECK(Refusal<PlaneTcp::RespGetCannonBoxReward>(Open(kGoldMode)) == kNotEnoughGold);
    // Still the one cannon of the paid opening; the refused one added none.
    CHECK(Units(Person().homecannonarray()) == 1);
    // One day in milliseconds, after which the price is back from 10,000 to 5,000.
    server->Server().ShiftClock(int64_t{86'400'000});
    CHECK(Person().cannonboxopengold(0) == 5000);
}

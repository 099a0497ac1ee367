#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>

#include "backend/StoreRig.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/HitBall.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using backend::Holding;

namespace {

constexpr uint32_t kNotUnlocked = 1007;
constexpr uint32_t kAlreadyClaimed = 1005;
constexpr uint32_t kBadRequest = 400;
/// The pass's paid track in the store.
constexpr int kTrackProduct = 270;
/// What the ball stage's five waves and a bonus plane can score.
constexpr int kMostScore = 5 * 5'000 + 500;

struct BallRig : StoreRig {
    BallRig() {
        EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(10); });
        Fund([](backend::Ledger& ledger) { ledger.SetLevel(Holding::ePlane, 1, 1); });
    }
    /// Each request its own, as the client's envelopes are.
    template <class Request>
    Request Fresh() {
        Request request;
        request.mutable_reqbase()->set_token("token-" + std::to_string(++tokens));
        return request;
    }
    PlaneTcp::ReqStartHitBallGame Start(int plane, bool starts = true) {
        auto request = Fresh<PlaneTcp::ReqStartHitBallGame>();
        request.set_playplaneid(plane);
        request.set_isstartgame(starts);
        return request;
    }
    PlaneTcp::ReqEndHitBallGame End(int score) {
        auto request = Fresh<PlaneTcp::ReqEndHitBallGame>();
        request.set_addscore(score);
        return request;
    }
    PlaneTcp::ReqGetHitBallShop Claim(std::vector<int> free, std::vector<int> paid) {
        auto request = Fresh<PlaneTcp::ReqGetHitBallShop>();
        request.mutable_normalreward()->Add(free.begin(), free.end());
        request.mutable_specialreward()->Add(paid.begin(), paid.end());
        return request;
    }
    int tokens = 0;
};

}  // namespace

TEST_CASE_FIXTURE(BallRig, "a ball game needs an owned plane not flown today, and a game left") {
    server->Server().StartEventNow("BallPass");
    CHECK(Refusal<PlaneTcp::RespStartHitBallGame>(Start(7)) == 404);
    const auto first = Get<PlaneTcp::RespStartHitBallGame>(Start(0)).hitballdata();
    CHECK(first.enteractivityvaildtimes_() == 2);
    CHECK(first.hadusedplanesid_().size() == 1);
    CHECK(first.bonusplanesid_().size() == 3);
    // The plane has flown; within the game it may not be taken again either.
    CHECK(Refusal<PlaneTcp::RespStartHitBallGame>(Start(0)) == kAlreadyClaimed);
    CHECK(Refusal<PlaneTcp::RespStartHitBallGame>(Start(0, false)) == kAlreadyClaimed);
    // A start sent again with its envelope is the same start.
    PlaneTcp::ReqStartHitBallGame again = Start(1);
    PlaneTcp::ReqStartHitBallGame copy = again;
    CHECK(Get<PlaneTcp::RespStartHitBallGame>(std::move(again)).hitballdata().enteractivityvaildtimes_() == 1);
    CHECK(Get<PlaneTcp::RespStartHitBallGame>(std::move(copy)).hitballdata().enteractivityvaildtimes_() == 1);
    // The login says the same.
    const HitBallBattlePassData held = Person().hitballbattlepassdata();
    CHECK(held.enteractivityvaildtimes_() == 1);
    CHECK(held.hadusedplanesid_().size() == 2);
    CHECK(std::ranges::equal(held.bonusplanesid_(), first.bonusplanesid_()));
}

TEST_CASE_FIXTURE(BallRig, "ball games start from the stage at which the events hub offers them") {
    server->Server().StartEventNow("BallPass");
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
    CHECK(Refusal<PlaneTcp::RespStartHitBallGame>(Start(0)) == kNotUnlocked);
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(5); });
    CHECK(Get<PlaneTcp::RespStartHitBallGame>(Start(0)).hitballdata().enteractivityvaildtimes_() == 2);
}

TEST_CASE_FIXTURE(BallRig, "a ball game's score counts once and as far as its waves allow") {
    server->Server().StartEventNow("BallPass");
    // No game is open.
    CHECK(Refusal<PlaneTcp::RespEndHitBallGame>(End(700)) == 404);
    Get<PlaneTcp::RespStartHitBallGame>(Start(0));
    CHECK(Get<PlaneTcp::RespEndHitBallGame>(End(700)).hitballdata().mainscore_() == 700);
    // Sent again after a lost reply, it is answered as before.
    CHECK(Get<PlaneTcp::RespEndHitBallGame>(End(700)).hitballdata().mainscore_() == 700);
    Get<PlaneTcp::RespStartHitBallGame>(Start(1));
    game.Clock().Advance(std::chrono::minutes(5));
    CHECK(Get<PlaneTcp::RespEndHitBallGame>(End(1'000'000'000)).hitballdata().mainscore_() == 700 + kMostScore);
    CHECK(Person().hitballbattlepassdata().mainscore_() == 700 + kMostScore);
}

TEST_CASE_FIXTURE(BallRig, "a ball game scores no more than the waves that the time since its start can have flown") {
    // A wave each 3 s at the soonest, the one under way counted: a report in the second of the start has one wave's
    // score, and one 7 s on three waves'.
    server->Server().StartEventNow("BallPass");
    Fund([](backend::Ledger& ledger) { ledger.SetLevel(Holding::ePlane, 2, 1); });
    struct Case {
        int plane;
        std::chrono::milliseconds after;
        int64_t most;
    };
    int64_t total = 0;
    for (const Case& each : {Case{0, std::chrono::milliseconds(0), 5'000 + 500},
                             Case{1, std::chrono::milliseconds(7'000), 3 * 5'000 + 500},
                             Case{2, std::chrono::milliseconds(14'999), kMostScore}}) {
        CAPTURE(each.plane);
        Get<PlaneTcp::RespStartHitBallGame>(Start(each.plane));
        game.Clock().Advance(each.after);
        total += each.most;
        CHECK(Get<PlaneTcp::RespEndHitBallGame>(End(2'000'000'000)).hitballdata().mainscore_() == total);
    }
}

TEST_CASE_FIXTURE(BallRig, "the paid track opens only after its purchase, once, and levels are claimed once each") {
    server->Server().StartEventNow("BallPass");
    Get<PlaneTcp::RespStartHitBallGame>(Start(0));
    Get<PlaneTcp::RespEndHitBallGame>(End(700));

    CHECK(Refusal<PlaneTcp::RespPayHitBallVip>(Fresh<PlaneTcp::ReqPayHitBallVip>()) == kBadRequest);
    CHECK(Refusal<PlaneTcp::RespGetHitBallShop>(Claim({}, {0})) == kNotUnlocked);
    auto pay = Fresh<PlaneTcp::ReqPay>();
    pay.set_orderinfo(server->Server().SellInStore(uuid, kTrackProduct, ""));
    Get<PlaneTcp::RespPay>(std::move(pay));
    // Open with the order, as the next login tells a game that lost the order's answer, and the track's request only
    // reads it.
    CHECK(Person().hitballbattlepassdata().hadpayspecialreward_());
    CHECK(Get<PlaneTcp::RespPayHitBallVip>(Fresh<PlaneTcp::ReqPayHitBallVip>()).hitballdata().hadpayspecialreward_());
    CHECK(Get<PlaneTcp::RespPayHitBallVip>(Fresh<PlaneTcp::ReqPayHitBallVip>()).hitballdata().hadpayspecialreward_());

    // Thresholds 100, 250, 450 and 700 are reached; 1000 is not.
    const int64_t gold = Balance(Holding::eGold);
    const auto claimed = Get<PlaneTcp::RespGetHitBallShop>(Claim({0, 3}, {0}));
    CHECK(claimed.reward().goods_size() == 3);
    CHECK(claimed.hitballdata().normalrewardindexes_().size() == 2);
    CHECK(claimed.hitballdata().specialrewardindexes_().size() == 1);
    // The free track's first and fourth levels are 2000 and 4000 gold.
    CHECK(Balance(Holding::eGold) == gold + 6000);
    CHECK(Refusal<PlaneTcp::RespGetHitBallShop>(Claim({3}, {})) == kAlreadyClaimed);
    CHECK(Refusal<PlaneTcp::RespGetHitBallShop>(Claim({4}, {})) == kNotUnlocked);
    CHECK(Refusal<PlaneTcp::RespGetHitBallShop>(Claim({1, 40}, {})) == 404);
    // A refused claim claims nothing of what it named.
    CHECK(Person().hitballbattlepassdata().normalrewardindexes_().size() == 2);
    CHECK(Person().hitballbattlepassdata().hadpayspecialreward_());
}

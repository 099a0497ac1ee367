#include <fmt/format.h>

#include <chrono>

#include "backend/StoreRig.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using backend::Holding;

namespace {

enum Step { eUnlock = 0, eQueue = 1, eHurry = 2, eOpen = 3 };
constexpr int64_t kSecond = 1000;
/// The battle pass of the season, as the store sells it.
constexpr int kPassProduct = 131;

PlaneTcp::ReqTimeLimitBoxAction Step(int slot, int action, int gems = 0) {
    PlaneTcp::ReqTimeLimitBoxAction request;
    request.set_slot(slot);
    request.set_action(action);
    request.set_gems(gems);
    return request;
}

}  // namespace

struct TimedBoxRig : StoreRig {
    /// A box of that kind in the slot, locked, with the box table's wait, as a settled battle books it.
    void PutBox(int slot, int kind, int64_t wait) {
        InStore([&](backend::Database& store) {
            backend::Ledger ledger(store, uuid, 0);
            ledger.SetCounter(fmt::format("timedBox.{}.kind", slot), kind + 1);
            ledger.SetCounter(fmt::format("timedBox.{}.cost", slot), wait);
            ledger.SetCounter("ever.timedBox.unlocked", 1);
        });
    }
    void Later(int64_t millis) { server->Server().ShiftClock(millis); }
    void BuyPass() {
        PlaneTcp::ReqPay pay;
        pay.set_orderinfo(server->Server().SellInStore(uuid, kPassProduct, {}));
        Get<PlaneTcp::RespPay>(std::move(pay));
    }
};

TEST_CASE_FIXTURE(TimedBoxRig,
                  "a gold box unlocked, paid off by the server's price and opened is the player's at login") {
    PutBox(0, 0, 3600);
    Grant(Holding::eDiamond, 0, 100);
    const int64_t gems = Balance(Holding::eDiamond);
    const int64_t gold = Balance(Holding::eGold);

    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eUnlock));
    Later(35 * (60 * kSecond));
    // 25 minutes left: three started ten minutes at the Supply box's 15.
    CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eHurry, 44)) == 400);
    const auto paid = Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eHurry, 45));
    CHECK(paid.gemspaid() == 45);
    REQUIRE(paid.slots_size() == 1);
    CHECK(paid.slots(0).state() == 2);

    // A fresh login keeps the gems spent and the box ready.
    PlaneTcp::Person person = Person();
    CHECK(person.diamond() == gems - 45);
    REQUIRE(person.timelimitboxes_size() == 1);
    CHECK(person.timelimitboxes(0).state() == 2);

    const auto opened = Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eOpen));
    CHECK(opened.gold() > 0);
    CHECK(opened.slots_size() == 0);
    person = Person();
    CHECK(person.gold() == gold + opened.gold());
    CHECK(person.timelimitboxes_size() == 0);
    CHECK(Balance(Holding::eDiamond) == gems - 45);
}

TEST_CASE_FIXTURE(TimedBoxRig,
                  "steps on a box that is not held, not due or already done are refused and change nothing") {
    PutBox(1, 1, 14400);
    const int64_t gems = Balance(Holding::eDiamond);
    struct Case {
        int slot, action, gems;
        uint32_t code;
    };
    const Case cases[] = {
        {0, eUnlock, 0, 404},     // an empty slot
        {4, eOpen, 0, 404},       // no such slot
        {-1, eOpen, 0, 404},      // no such slot
        {1, eOpen, 0, 1007},      // a locked box
        {1, eHurry, 0, 400},      // paying less than the price
        {1, eHurry, 5000, 1002},  // with too few gems
        {1, 9, 0, 400},           // no such step
    };
    for (const Case& c : cases) {
        CAPTURE(c.slot);
        CAPTURE(c.action);
        CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(c.slot, c.action, c.gems)) == c.code);
    }
    CHECK(Balance(Holding::eDiamond) == gems);
    CHECK(Person().timelimitboxes_size() == 1);
}

TEST_CASE_FIXTURE(TimedBoxRig, "paying off a box whose wait has just run out costs nothing; paying again is refused") {
    PutBox(0, 0, 5);
    Grant(Holding::eDiamond, 0, 100);
    const int64_t gems = Balance(Holding::eDiamond);
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eUnlock));
    // The game's count-down, a second behind, still offers it for one step's price.
    Later(5 * kSecond);
    const auto paid = Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eHurry, 15));
    CHECK(paid.gemspaid() == 0);
    REQUIRE(paid.slots_size() == 1);
    CHECK(paid.slots(0).state() == 2);
    CHECK(Balance(Holding::eDiamond) == gems);
    CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eHurry, 15)) == 1005);
}

TEST_CASE_FIXTURE(TimedBoxRig, "a box opens once: a resent opening gets the same goods, a new one is refused") {
    PutBox(0, 1, 10);
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eUnlock));
    Later(11 * kSecond);
    PlaneTcp::ReqTimeLimitBoxAction open = Step(0, eOpen);
    open.mutable_reqbase()->set_token("open-the-gem-box");
    const auto first = Get<PlaneTcp::RespTimeLimitBoxAction>(PlaneTcp::ReqTimeLimitBoxAction(open));
    const int64_t gems = Balance(Holding::eDiamond);
    CHECK(first.gems() > 0);
    const auto again = Get<PlaneTcp::RespTimeLimitBoxAction>(std::move(open));
    CHECK(again.gems() == first.gems());
    CHECK(Balance(Holding::eDiamond) == gems);
    CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eOpen)) == 404);
}

TEST_CASE_FIXTURE(TimedBoxRig,
                  "with the pass, the queued box starts where the running one ended, by the server's clock") {
    PutBox(0, 0, 60);
    PutBox(1, 0, 3600);
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eUnlock));
    CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(1, eUnlock)) == 1006);
    // Queueing is the pass's.
    CHECK(Refusal<PlaneTcp::RespTimeLimitBoxAction>(Step(1, eQueue)) == 1007);
    BuyPass();
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(1, eQueue));
    Later(120 * kSecond);
    const PlaneTcp::Person person = Person();
    REQUIRE(person.timelimitboxes_size() == 2);
    CHECK(person.timelimitboxes(0).state() == 2);
    CHECK(person.timelimitboxes(1).state() == 1);
    CHECK(person.timelimitboxes(1).opentime() == person.timelimitboxes(0).opentime() + 60);
}

TEST_CASE_FIXTURE(TimedBoxRig, "a box queued with the pass of a season gone waits until it is unlocked") {
    PutBox(0, 0, 60);
    PutBox(1, 0, 3600);
    PutBox(2, 0, 3600);
    BuyPass();
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(0, eUnlock));
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(1, eQueue));
    // Four weeks on the season and its pass are over: neither the wait's end nor paying off a running box starts it.
    Later(int64_t{29} * 86'400 * kSecond);
    REQUIRE_FALSE(Person().battlepassdata().haspasstoken());
    PlaneTcp::Person person = Person();
    REQUIRE(person.timelimitboxes_size() == 3);
    CHECK(person.timelimitboxes(0).state() == 2);
    CHECK(person.timelimitboxes(1).state() == 0);
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(2, eUnlock));
    Grant(Holding::eDiamond, 0, 100);
    Get<PlaneTcp::RespTimeLimitBoxAction>(Step(2, eHurry, 90));
    person = Person();
    CHECK(person.timelimitboxes(1).state() == 0);
    CHECK(person.timelimitboxes(2).state() == 2);
    // It is unlocked by hand, as any box.
    CHECK(Get<PlaneTcp::RespTimeLimitBoxAction>(Step(1, eUnlock)).slots(1).state() == 1);
}

TEST_CASE_FIXTURE(TimedBoxRig, "a settled battle's reply hands back the slots as the server keeps them") {
    PutBox(2, 1, 600);
    PlaneTcp::ReqNormalLevelEnterNew enter;
    enter.set_level(1);
    Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_passwavecount(1);
    // Too early in the stage for a box to have dropped: the server books none of these.
    report.add_timelimitboxes(0);
    report.add_timelimitboxes(1);
    const auto settled = Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    REQUIRE(settled.timelimitboxes_size() == 1);
    CHECK(settled.timelimitboxes(0).slot() == 2);
    CHECK(settled.timelimitboxes(0).kind() == 1);
    CHECK(settled.timelimitboxes(0).costtime() == 600);
    CHECK(Person().timelimitboxes_size() == 1);
}

TEST_CASE_FIXTURE(TimedBoxRig,
                  "boxes that find every slot taken lie in the player's mail for a day, as the server says") {
    for (int slot = 0; slot < 4; ++slot) PutBox(slot, 0, 3600);
    // The second stage has the twenty waves after which the first box drops.
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(1); });
    PlaneTcp::ReqNormalLevelEnterNew enter;
    enter.set_level(2);
    Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(2);
    report.set_passwavecount(20);
    report.add_timelimitboxes(0);
    report.add_timelimitboxes(1);
    // A box that the battle cannot have dropped goes nowhere.
    report.add_timelimitboxes(1);
    // The twenty waves flown: none is passed sooner than 3 s.
    game.Clock().Advance(std::chrono::minutes(1));
    const auto settled = Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    // The four slots, and then the mail.
    REQUIRE(settled.timelimitboxes_size() == 6);
    for (int slot = 0; slot < 4; ++slot) CHECK(settled.timelimitboxes(slot).slot() == slot);
    CHECK(settled.timelimitboxes(4).slot() == -1);
    CHECK(settled.timelimitboxes(4).kind() == 0);
    CHECK(settled.timelimitboxes(5).slot() == -1);
    CHECK(settled.timelimitboxes(5).kind() == 1);
    const int64_t arrival = settled.timelimitboxes(4).opentime();
    CHECK(arrival <= server->Server().Now() / kSecond);
    CHECK(arrival >= server->Server().Now() / kSecond - 60);

    // A login brings them back until a day has passed since they came.
    Later((86'400 - 120) * kSecond);
    CHECK(Person().timelimitboxes_size() == 6);
    Later(240 * kSecond);
    CHECK(Person().timelimitboxes_size() == 4);
}

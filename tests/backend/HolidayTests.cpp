/*
 * Exchanges holiday tokens for rewards and checks the limits, the tokens left and what login and
 * the timed refresh report. Each test starts its event on the server and grants tokens straight
 * into the ledger before it sends requests. Refused requests are followed by a balance check where
 * they must leave the tokens alone.
 */
#include <doctest/doctest.h>

#include "backend/ServerRig.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"

namespace {

constexpr int64_t kStocking = 11 * 10000 + 50;
constexpr int64_t kLantern = 11 * 10000 + 61;

struct HolidayRig : ServerRig {
    HolidayRig() { LogIn(); }

    PlaneTcp::Syncdata Login() { return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata(); }
    // Uses Fund to read: the callback changes nothing and copies the balance out through a
    // reference, which relies on Fund running it before it returns.
    int64_t Held(int64_t item) {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, item); });
        return held;
    }
    // Builds any request that has an index and a count: the row, from 0, and how many times to
    // make its exchange in one go.
    template <class Req>
    static Req Asking(uint32_t index, uint32_t count) {
        Req request;
        request.set_index(index);
        request.set_count(count);
        return request;
    }
};

}  // namespace

TEST_CASE_FIXTURE(HolidayRig, "a spring festival exchange takes the lanterns and counts against the row's limit") {
    server->Server().StartEventNow("SpringFestival");
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kLantern, 35); });
    // The 30-gem row costs 10 lanterns and may be made 5 times; two are made.
    const auto first = Get<PlaneTcp::RespExchangeReward>(Asking<PlaneTcp::ReqExchangeReward>(0, 2));
    CHECK(first.reward().diamond() == 60);
    CHECK(Held(kLantern) == 15);
    // Brings the 15 that are left up to 35, enough for three more exchanges at 10 each.
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kLantern, 20); });
    // Three are left: four is refused and changes nothing, three leaves 5 lanterns.
    CHECK(Refusal<PlaneTcp::RespExchangeReward>(Asking<PlaneTcp::ReqExchangeReward>(0, 4)) != 0);
    CHECK(Held(kLantern) == 35);
    Get<PlaneTcp::RespExchangeReward>(Asking<PlaneTcp::ReqExchangeReward>(0, 3));
    CHECK(Held(kLantern) == 5);
    CHECK(Refusal<PlaneTcp::RespExchangeReward>(Asking<PlaneTcp::ReqExchangeReward>(0, 1)) != 0);
    // The next login carries the server's counts in the holiday's record.
    const PlaneTcp::Syncdata sync = Login();
    REQUIRE(sync.springfestivaldatas_size() == 1);
    REQUIRE(sync.springfestivaldatas(0).exchangetimes_size() == 4);
    // The two accepted requests add up, 2 + 3; the refused ones are not counted. The list has an
    // entry for each row, so the untouched row 1 is sent as 0.
    CHECK(sync.springfestivaldatas(0).exchangetimes(0) == 5);
    CHECK(sync.springfestivaldatas(0).exchangetimes(1) == 0);
}

TEST_CASE_FIXTURE(HolidayRig, "a holiday exchange is refused for a row, a count or tokens that do not allow it") {
    server->Server().StartEventNow("Christmas");
    // One stocking short of the 60 that row 3 costs. The refusals come before the accepted
    // exchange, so the balance must still be 59 after them.
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kStocking, 59); });
    using Req = PlaneTcp::ReqGetChristmasReward;
    using Resp = PlaneTcp::RespGetChristmasReward;
    CHECK(Refusal<Resp>(Asking<Req>(4, 1)) != 0);               // no such row
    CHECK(Refusal<Resp>(Asking<Req>(0, 0)) != 0);               // nothing asked
    CHECK(Refusal<Resp>(Asking<Req>(3, 1)) != 0);               // the epic key costs 60
    // The largest uint32_t; multiplied by a price in 32 bits, it would wrap around.
    CHECK(Refusal<Resp>(Asking<Req>(0, 4'294'967'295u)) != 0);  // a count far past the limit
    CHECK(Held(kStocking) == 59);
    // The winter festival's reply names the stockings that it took.
    const Resp reply = Get<Resp>(Asking<Req>(1, 2));
    REQUIRE(reply.reduce().goods_size() == 1);
    CHECK(reply.reduce().goods(0).itemid() == kStocking);
    // Row 1 costs 20 stockings, so two exchanges take 40 and leave 59 - 40 = 19.
    CHECK(reply.reduce().goods(0).count() == 40);
    CHECK(Held(kStocking) == 19);
    // The lanterns' holiday, out of its season, does not run beside it.
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kLantern, 100); });
    CHECK(Login().springfestivaldatas().empty());
    // The 100 lanterns would cover this row's price of 10, so the refusal comes from the holiday
    // not running.
    CHECK(Refusal<PlaneTcp::RespExchangeReward>(Asking<PlaneTcp::ReqExchangeReward>(0, 1)) != 0);
}

TEST_CASE_FIXTURE(HolidayRig,
                  "the timed refresh that sends a holiday or the lotto tells the tokens held, which the game takes as "
                  "its count") {
    server->Server().StartEventNow("Christmas");
    server->Server().StartEventNow("EpicLotto");
    constexpr int64_t kLottoTicket = 11 * 10000 + 24;
    Fund([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, kStocking, 450);
        ledger.Grant(backend::Holding::eGoods, kLottoTicket, 7);
    });
    PlaneTcp::ReqGetTimedRefreshDatas request;
    // The request names no versions as already held, and the reply carries both events in full.
    const auto reply = Get<PlaneTcp::RespGetTimedRefreshDatas>(std::move(request));
    REQUIRE(reply.christmasdatas_size() == 1);
    CHECK(reply.christmasitemsnum() == 450);
    REQUIRE(reply.epiclottodatas_size() == 1);
    CHECK(reply.epiclottoitemsnum() == 7);
}

/*
 * Plays the skill re-roll request against a test store: an unknown type is refused, a ticket pays
 * for one roll, and the advertisement way works until its limit. The checks share one player's
 * state, so the order of the rolls matters.
 */
#include "backend/StoreRig.h"
#include "backend/handlers/ItemRows.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"

namespace {

PlaneTcp::ReqChangeSkills Roll(uint32_t type) {
    PlaneTcp::ReqChangeSkills request;
    request.set_type(type);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig,
                  "a new roll of skills takes a movie ticket, or counts an advertisement a bounded number of times") {
    const int64_t ticket = backend::GoodsKey(backend::ItemRow::eMovieTicket);
    const int64_t held = Balance(backend::Holding::eGoods, ticket);
    // Only types 0 and 1 are served in this test; 2 is answered with 400.
    CHECK(Refusal<PlaneTcp::RespChangeSkills>(Roll(2)) == 400);
    // A player who starts with tickets could pay, so the 1004 refusal is checked only at a zero
    // balance.
    if (held == 0) CHECK(Refusal<PlaneTcp::RespChangeSkills>(Roll(1)) == 1004);
    Grant(backend::Holding::eGoods, ticket, 1);
    const auto paid = Get<PlaneTcp::RespChangeSkills>(Roll(1));
    REQUIRE(paid.reduce().goods_size() == 1);
    CHECK(paid.reduce().goods(0).itemid() == ticket);
    CHECK(Balance(backend::Holding::eGoods, ticket) == held);

    // Thirty rolls of type 0 succeed and the thirty-first is refused with 1006. The counter is
    // compared with at least 30.
    for (int advert = 0; advert < 30; ++advert) Get<PlaneTcp::RespChangeSkills>(Roll(0));
    CHECK(Refusal<PlaneTcp::RespChangeSkills>(Roll(0)) == 1006);
    CHECK(InStore([&](backend::Database& store) { return backend::Ledger(store, uuid, 0).Counter("day.task.15"); }) >=
          30);
}

#include <doctest/doctest.h>

#include <vector>

#include "backend/ServerRig.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"

namespace {

PlaneTcp::ReqWorldBossShopReward Buying(uint32_t shelf, uint32_t good, uint32_t amount) {
    PlaneTcp::ReqWorldBossShopReward request;
    request.set_weekindex(shelf);
    request.set_shopindex(good);
    request.set_amount(amount);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(ServerRig,
                  "the world boss's shop sells the goods of its week's shelf for coins, within the week's purchases") {
    LogIn();
    const int64_t coin = backend::GoodsKey(backend::ItemRow::eWorldBossCoin);
    const auto coins = [&] {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, coin); });
        return held;
    };
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, coin, 230); });
    using Resp = PlaneTcp::RespWorldBossShopReward;
    // Only the shelf of the world boss's week sells, the one of the world boss that runs or ran last: there an empty
    // purchase is refused for its amount, on the other three for their week.
    std::vector<uint32_t> selling;
    for (uint32_t shelf = 0; shelf < 4; ++shelf) {
        const uint32_t refused = Refusal<Resp>(Buying(shelf, 0, 0));
        CHECK((refused == 400 || refused == 1007));
        if (refused == 400) selling.push_back(shelf);
    }
    REQUIRE(selling.size() == 1);
    const uint32_t week = selling.front();
    CHECK(Refusal<Resp>(Buying(4, 0, 1)) != 0);      // the shelves are 0 to 3
    CHECK(Refusal<Resp>(Buying(week, 9, 1)) != 0);   // no such good
    CHECK(Refusal<Resp>(Buying(week, 0, 11)) != 0);  // ten a week
    CHECK(Refusal<Resp>(Buying(week, 2, 1)) != 0);   // the epic key costs 400
    CHECK(coins() == 230);
    // Gold at 20 coins for 2000: five lots, and the reply names the coins that it took.
    const Resp reply = Get<Resp>(Buying(week, 0, 5));
    CHECK(reply.reward().gold() == 10'000);
    REQUIRE(reply.reduce().goods_size() == 1);
    CHECK(reply.reduce().goods(0).count() == 100);
    CHECK(coins() == 130);
    // Five are left of the week's ten: six is refused, four and one are sold.
    CHECK(Refusal<Resp>(Buying(week, 0, 6)) != 0);
    Get<Resp>(Buying(week, 0, 4));
    PlaneTcp::ReqWorldBossShopReward lastBuy = Buying(week, 0, 1);
    lastBuy.mutable_reqbase()->set_token("00000000000000000000b001");
    const Resp last = Get<Resp>(PlaneTcp::ReqWorldBossShopReward(lastBuy));
    CHECK(coins() == 30);
    // The same request again, with the same token, is answered as before and sells nothing more; the week's ten are
    // sold.
    CHECK(Get<Resp>(PlaneTcp::ReqWorldBossShopReward(lastBuy)).SerializeAsString() == last.SerializeAsString());
    CHECK(coins() == 30);
    CHECK(Refusal<Resp>(Buying(week, 0, 2)) != 0);
}

TEST_CASE_FIXTURE(ServerRig,
                  "the evolution cores of the third week's shelf are sold only from the hard stages' stage") {
    LogIn();
    using Resp = PlaneTcp::RespWorldBossShopReward;
    constexpr uint32_t kCoresShelf = 2;
    constexpr uint32_t kCores = 4;
    const auto selling = [&] {
        for (uint32_t shelf = 0; shelf < 4; ++shelf)
            if (Refusal<Resp>(Buying(shelf, 0, 0)) == 400) return shelf;
        return 4u;
    };
    for (int week = 0; week < 4 && selling() != kCoresShelf; ++week) server->Server().ShiftClock(7 * 86'400'000LL);
    REQUIRE(selling() == kCoresShelf);
    const int64_t cores = backend::GoodsKey(backend::ItemRow::eEvolution);
    Fund([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eWorldBossCoin), 120);
    });
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(14); });
    CHECK(Refusal<Resp>(Buying(kCoresShelf, kCores, 1)) == 1007);
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(15); });
    Get<Resp>(Buying(kCoresShelf, kCores, 1));
    int64_t held = 0;
    Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, cores); });
    CHECK(held == 2);
}

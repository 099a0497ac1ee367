#include <doctest/doctest.h>

#include "backend/ServerRig.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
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

TEST_CASE_FIXTURE(ServerRig, "the world boss's shop sells a shelf's goods for coins, within the week's purchases") {
    LogIn();
    const int64_t coin = backend::GoodsKey(backend::ItemRow::eWorldBossCoin);
    const auto coins = [&] {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, coin); });
        return held;
    };
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, coin, 230); });
    using Resp = PlaneTcp::RespWorldBossShopReward;
    CHECK(Refusal<Resp>(Buying(4, 0, 1)) != 0);   // the shelves are 0 to 3
    CHECK(Refusal<Resp>(Buying(0, 9, 1)) != 0);   // no such good
    CHECK(Refusal<Resp>(Buying(0, 0, 0)) != 0);   // nothing asked
    CHECK(Refusal<Resp>(Buying(0, 0, 11)) != 0);  // ten a week
    CHECK(Refusal<Resp>(Buying(0, 2, 1)) != 0);   // the epic key costs 400
    CHECK(coins() == 230);
    // Gold at 20 coins for 2000: five lots, and the reply names the coins that it took.
    const Resp reply = Get<Resp>(Buying(0, 0, 5));
    CHECK(reply.reward().gold() == 10'000);
    REQUIRE(reply.reduce().goods_size() == 1);
    CHECK(reply.reduce().goods(0).count() == 100);
    CHECK(coins() == 130);
    // Five are left of the week's ten: six is refused, four and one are sold.
    CHECK(Refusal<Resp>(Buying(0, 0, 6)) != 0);
    Get<Resp>(Buying(0, 0, 4));
    PlaneTcp::ReqWorldBossShopReward lastBuy = Buying(0, 0, 1);
    lastBuy.mutable_reqbase()->set_token("00000000000000000000b001");
    const Resp last = Get<Resp>(PlaneTcp::ReqWorldBossShopReward(lastBuy));
    CHECK(coins() == 30);
    // The same request again, with the same token, is answered as before and sells nothing more; the week's ten are
    // sold.
    CHECK(Get<Resp>(PlaneTcp::ReqWorldBossShopReward(lastBuy)).SerializeAsString() == last.SerializeAsString());
    CHECK(coins() == 30);
    CHECK(Refusal<Resp>(Buying(0, 0, 2)) != 0);
}

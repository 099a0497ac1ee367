// A player who buys through the wire without paying: made-up store orders, gold for no gems, and a discount for a
// purchase that never came before. The store changes by no more than the rule allows.

#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "net/wire/StoreOrder.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/client/HostileClient.h"

TEST_CASE("made-up store orders of gem packs and month cards deliver nothing, not even a card's mail") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const StoreHoldings before = cheat.Holdings();
    // The five largest gem packs, the two month cards and a plane that only the store sells, each with a fresh number.
    int order = 0;
    for (const int payId : {16, 17, 18, 19, 20, 34, 84, 301}) {
        CAPTURE(payId);
        PlaneTcp::ReqPay request;
        request.set_orderinfo(StoreOrder{payId, "forged-" + std::to_string(++order)}.Text());
        CHECK(std::holds_alternative<uint32_t>(cheat.Send<PlaneTcp::RespPay>(PlaneTcp::Pay, std::move(request))));
    }
    server.now += int64_t{2} * 86'400'000;
    const auto box = cheat.Get<PlaneTcp::RespPullEmails>(PlaneTcp::PullEmails, PlaneTcp::ReqPullEmails());
    CHECK(std::ranges::none_of(box.emals(), [](const Email& mail) { return mail.id().starts_with("card."); }));
    CHECK(cheat.Holdings().GrownSince(before).empty());
}

TEST_CASE("gold bought for gems costs its price however it is asked, and a chest's repeat discount needs a purchase") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 100); });
    const auto lack = [&](uint32_t gold) {
        PlaneTcp::ReqBuyLackGold request;
        request.set_way(0);
        request.set_goldcount(gold);
        return cheat.Send<PlaneTcp::RespBuyLackGold>(PlaneTcp::BuyLackGold, std::move(request));
    };
    const StoreHoldings before = cheat.Holdings();
    CHECK(std::holds_alternative<uint32_t>(lack(4294967295u)));
    CHECK(cheat.Holdings().GrownSince(before).empty());
    // 159 at a time: a gem each.
    for (int time = 0; time < 40; ++time) REQUIRE(std::holds_alternative<PlaneTcp::RespBuyLackGold>(lack(159)));
    StoreHoldings after = cheat.Holdings();
    CHECK(after.Gold() - before.Gold() == 40 * 159);
    CHECK(before.Gems() - after.Gems() == 40);

    // A first gold chest that asks for the discount of buying it again pays its 60 gems.
    PlaneTcp::ReqBuyBoxOne chest;
    chest.set_index(0);
    chest.set_openmode(3);
    chest.set_isdiscounts(1);
    REQUIRE(std::holds_alternative<PlaneTcp::RespBuyBoxOne>(
        cheat.Send<PlaneTcp::RespBuyBoxOne>(PlaneTcp::BuyBoxOne, std::move(chest))));
    CHECK(after.Gems() - cheat.Holdings().Gems() == 60);
}

// A player who buys through the wire without paying: made-up store orders, gold for no gems, a discount for a
// purchase that never came before, another tier's or group's pack of a flash sale, a pack of one purchase bought
// again, a custom gift outside its run. The store changes by no more than the rule allows.

#include <doctest/doctest.h>

#include <utility>

#include "backend/Backend.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "net/wire/Aes.h"
#include "net/wire/StoreOrder.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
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

namespace {

constexpr int64_t kDay = 86'400'000;
constexpr int64_t kCrystal = 110062;

/// A sale of the pretend store with the payload that a window built, and its delivery.
struct Shopper : HostileClient {
    using HostileClient::HostileClient;

    std::variant<PlaneTcp::RespPay, uint32_t> Buy(HostileServer& server, int payId, const PaymentItems& payload) {
        const backend::ClientSettings settings = server.Server().Settings();
        const std::string order = server.Server().SellInStore(
            uuid, payId,
            wire::AesEncryptToBase64(payload.SerializeAsString(), settings.httpKey, settings.httpIv).value());
        REQUIRE_FALSE(order.empty());
        PlaneTcp::ReqPay pay;
        pay.set_orderinfo(order);
        return Send<PlaneTcp::RespPay>(PlaneTcp::Pay, std::move(pay));
    }
    /// The flash sale's groups as login sends them to this player.
    google::protobuf::RepeatedPtrField<UserDifferentGift> FlashSales() {
        PlaneTcp::ReqLoginStepTri three;
        three.set_uuid(uuid);
        return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three))
            .syncdata()
            .alluserdifferentgifts();
    }
};

PaymentItems Gems(uint32_t gems) {
    PaymentItems items;
    items.set_diamond(gems);
    items.set_getpilotindex("-1");
    return items;
}

PaymentItems Goods(int64_t item, uint32_t count) {
    PaymentItems items = Gems(0);
    GoodsItem& goods = *items.add_goods();
    goods.set_itemid(static_cast<uint32_t>(item));
    goods.set_count(count);
    return items;
}

}  // namespace

TEST_CASE("a flash sale's pack brings what its window showed: the tier that the server offers this player, once") {
    HostileServer server;
    Shopper player(server);
    player.LogIn();
    // One earlier payment of $7 points to the third tier, whose pay id 58 is 230 gems, where the first tier's is 220
    // and the scrolls' group sells 26 crystals under it. The tier is the player's from the next day's sale.
    server.Fund(player.uuid, [](backend::Ledger& ledger) {
        ledger.SetCounter(backend::counters::kTotalPaidCents, 700);
        ledger.SetCounter(backend::counters::kPayments, 1);
    });
    server.now += kDay;
    const auto groups = player.FlashSales();
    REQUIRE(groups.size() == 6);
    // Whichever tier the game's choice lands on, the window shows the server's.
    for (const UserThreeGifts* tier : {&groups[0].threepack1(), &groups[0].threepack2(), &groups[0].threepack3(),
                                       &groups[0].threepack4(), &groups[0].threepack5()}) {
        CHECK(tier->giftpack1().payid() == 58);
        CHECK(tier->giftpack1().diamond() == 230);
        CHECK(tier->giftpack2().payid() == 60);
    }
    CHECK(groups[3].threepack2().giftpack1().goods(0).count() == 26);

    StoreHoldings before = player.Holdings();
    // Another tier's contents under the same pay id, or what no group sells, is no pack of the sale: the order is the
    // product's own, 100 gems and 30 airframe kits, as the planes' upgrade pack sells it.
    for (const PaymentItems& other : {Gems(220), Gems(5000), Goods(kCrystal, 25)}) {
        CAPTURE(other.ShortDebugString());
        const auto reply = player.Buy(server, 58, other);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(reply));
        CHECK(std::get<PlaneTcp::RespPay>(reply).rewards().diamond() == 100);
        CHECK(std::get<PlaneTcp::RespPay>(reply).rewards().goods_size() == 1);
    }
    CHECK(player.Holdings().Gems() - before.Gems() == 300);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kCrystal) ==
          before.Of(static_cast<int>(backend::Holding::eGoods), kCrystal));
    before = player.Holdings();

    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 58, Gems(230))));
    CHECK(player.Holdings().Gems() - before.Gems() == 230);
    // The crystals' group sells its own pack under the same pay id.
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 58, Goods(kCrystal, 26))));
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kCrystal) -
              before.Of(static_cast<int>(backend::Holding::eGoods), kCrystal) ==
          26);
    // Five purchases of $1.99 have moved the average below $5, and the tier stays the one that the window shows.
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 60, Gems(1150))));
    CHECK(player.Holdings().Gems() - before.Gems() == 230 + 1150);

    // Each pack of one purchase is sold once in its day.
    before = player.Holdings();
    for (const auto& [payId, payload] : {std::pair{58, Gems(230)}, std::pair{60, Gems(1150)}}) {
        CAPTURE(payId);
        CHECK(std::get<uint32_t>(player.Buy(server, payId, payload)) == 1005);
    }
    CHECK(player.Holdings().GrownSince(before).empty());
    CHECK(player.FlashSales()[0].threepack3().giftpack1().lefttimes() == 0);
    // The next day's sale sells them again, at the tier that the payments point to then: the second, whose first
    // pack is 110 gems under pay id 36.
    server.now += kDay;
    CHECK(player.FlashSales()[0].threepack3().giftpack1().payid() == 36);
    CHECK(player.FlashSales()[0].threepack3().giftpack1().diamond() == 110);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 36, Gems(110))));
    CHECK(player.Holdings().Gems() - before.Gems() == 110);
}

TEST_CASE("a super-value pack of one purchase is sold once in its week, and a custom gift only while its run is on") {
    HostileServer server;
    Shopper player(server);
    player.LogIn();
    StoreHoldings before = player.Holdings();
    // The week's larger super-value pack: 1200 gems, two legend chests' keys and 30 crystals.
    PaymentItems pack = Gems(1200);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 82, pack)));
    CHECK(player.Holdings().Gems() - before.Gems() == 1200);
    before = player.Holdings();
    CHECK(std::get<uint32_t>(player.Buy(server, 82, pack)) == 1005);
    CHECK(player.Holdings().GrownSince(before).empty());
    server.now += 7 * kDay;
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, 82, pack)));
    CHECK(player.Holdings().Gems() - before.Gems() == 1200);

    // The first custom gift, 60 gems and a pick of each slot, runs from Tuesday to Saturday: on a Wednesday it sells,
    // on the Sunday after it is no sale.
    PaymentItems gift = Goods(backend::GoodsKey(backend::ItemRow::eKeyGood), 2);
    gift.set_diamond(60);
    GoodsItem& epic = *gift.add_goods();
    epic.set_itemid(static_cast<uint32_t>(backend::GoodsKey(backend::ItemRow::eKeyEpic)));
    epic.set_count(1);
    constexpr int kCustomGift = 94;
    before = player.Holdings();
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(player.Buy(server, kCustomGift, gift)));
    CHECK(player.Holdings().Gems() - before.Gems() == 60);
    server.now += 4 * kDay;
    before = player.Holdings();
    CHECK(std::get<uint32_t>(player.Buy(server, kCustomGift, gift)) == 1007);
    CHECK(player.Holdings().GrownSince(before).empty());
}

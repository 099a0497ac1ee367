#include <string>
#include <vector>

#include "backend/StoreRig.h"
#include "backend/core/ServerError.h"
#include "backend/handlers/ItemRows.h"
#include "net/http/HTTPSendClient.h"
#include "net/wire/StoreOrder.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using backend::GoodsKey;
using backend::Holding;
using backend::ItemRow;

namespace {

/// The first custom gift: 60 gems, and one pick of each of two slots. Its row of the store's table is its charge
/// type, 93, and its pay id 94.
constexpr int kCustomGift = 94;
constexpr uint32_t kCustomGems = 60;

/// A part of a payload: goods by item row, and their count.
struct Goods {
    ItemRow row;
    uint32_t count;
};

/// A payload as the game builds it: its gems and goods, enciphered with the HTTP back end's cipher.
std::string Payload(const std::string& uuid, uint32_t gems, const std::vector<Goods>& goods, uint32_t gold = 0) {
    PaymentItems items;
    items.set_uuid(uuid);
    items.set_apiversion(38001);
    items.set_diamond(gems);
    items.set_gold(gold);
    for (const Goods& part : goods) {
        GoodsItem& item = *items.add_goods();
        item.set_itemid(static_cast<uint32_t>(GoodsKey(part.row)));
        item.set_count(part.count);
    }
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

struct SalesRig : StoreRig {
    /// What the pretend store does when the player confirms: the receipt, with the payload and this account.
    std::string Sell(int payId, const std::string& payload) {
        const std::string order = server->Server().SellInStore(uuid, payId, payload);
        REQUIRE(!order.empty());
        return order;
    }
    std::variant<PlaneTcp::RespPay, uint32_t> Pay(const std::string& order) {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(order);
        return Ask<PlaneTcp::RespPay>(std::move(request));
    }
    /// Gems, gold keys, epic keys and airframe kits: what the custom gift's picks change.
    std::vector<int64_t> Held() {
        return {Balance(Holding::eDiamond), Balance(Holding::eGold),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eKeyGood)),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eKeyEpic)),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eMaterialPlane))};
    }
};

}  // namespace

TEST_CASE_FIXTURE(SalesRig, "a custom gift's two picks are checked against its slots and granted once") {
    const std::vector<int64_t> before = Held();
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    const auto first = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(first));
    const PaymentItems& granted = std::get<PlaneTcp::RespPay>(first).rewards();
    CHECK(granted.diamond() == kCustomGems);
    CHECK(granted.goods_size() == 2);
    CHECK_FALSE(std::get<PlaneTcp::RespPay>(first).deliveredbefore());
    const std::vector<int64_t> after{before[0] + kCustomGems, before[1], before[2] + 2, before[3] + 1, before[4]};
    CHECK(Held() == after);

    // The same order again, as a client sends what was pending after a restart: the first reply, and nothing more.
    const auto again = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
    CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
    CHECK(std::get<PlaneTcp::RespPay>(again).rewards().SerializeAsString() == granted.SerializeAsString());
    CHECK(Held() == after);
}

TEST_CASE_FIXTURE(SalesRig, "a custom gift's payload that breaks its rule, or a made-up order, grants nothing") {
    const std::vector<int64_t> before = Held();
    struct Case {
        const char* why;
        std::string payload;
    };
    const std::vector<Case> cases{
        {"a third pick", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1},
                                                     {ItemRow::eMaterialPlane, 20}})},
        {"one pick only", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}})},
        {"two picks of one slot", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eMaterialWeapon, 80}})},
        {"a pick's count raised", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 100}})},
        {"more gems", Payload(uuid, 6000, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}})},
        {"gold beside the picks", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}, 99999)},
        {"a payload that does not decipher", "not a payload"},
    };
    for (const Case& given : cases) {
        CAPTURE(given.why);
        const std::string order = Sell(kCustomGift, given.payload);
        CHECK(Refusal<PlaneTcp::RespPay>([&] {
                  PlaneTcp::ReqPay request;
                  request.set_orderinfo(order);
                  return request;
              }()) == static_cast<uint32_t>(backend::ServerError::eBadRequest));
    }
    // An order that the store never sold, with a real product and a fresh number.
    PlaneTcp::ReqPay madeUp;
    madeUp.set_orderinfo(StoreOrder{kCustomGift, "made-up-order"}.Text());
    CHECK(Refusal<PlaneTcp::RespPay>(std::move(madeUp)) == static_cast<uint32_t>(backend::ServerError::eBadRequest));
    CHECK(Held() == before);
}

TEST_CASE_FIXTURE(SalesRig, "a sale confirmed before the server stopped is delivered once after it starts again") {
    const std::vector<int64_t> before = Held();
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    // The server goes down between the store's confirmation and the game's request, and comes back on its store.
    CheckMirroredAfterRestart();
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(order)));
    CheckMirroredAfterRestart();
    const auto again = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
    CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
    CHECK(Held() == std::vector<int64_t>{before[0] + kCustomGems, before[1], before[2] + 2, before[3] + 1, before[4]});
}

TEST_CASE_FIXTURE(SalesRig, "a sale to one account delivers nothing to another") {
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    // The same order from another device's account.
    Settings::Current().SetString("USER_TOKEN", "another-device");
    server->Server().DropConnections();
    tcp->Reset();
    const std::string first = uuid;
    uuid.clear();
    LogIn();
    REQUIRE(uuid != first);
    const std::vector<int64_t> before = Held();
    PlaneTcp::ReqPay request;
    request.set_orderinfo(order);
    CHECK(Refusal<PlaneTcp::RespPay>(std::move(request)) ==
          static_cast<uint32_t>(backend::ServerError::eNotYourAccount));
    CHECK(Held() == before);
}

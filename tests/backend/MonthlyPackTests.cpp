/*
 * Sells monthly and daily packs through the server's store and checks what is paid out, how often
 * a pack can be bought, and what the next login reports. A sale goes from an encrypted payload
 * through SellInStore to order info, which a ReqPay then hands to the server. The answer is either
 * a RespPay or an error code, so tests check which one it is before reading it. The change of
 * month is tested on the ledger directly, with times given by hand.
 */
#include <string>

#include "backend/StoreRig.h"
#include "backend/core/ServerError.h"
#include "backend/handlers/ItemRows.h"
#include "backend/sales/MonthlyPacks.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/LogWatch.h"

using backend::GoodsKey;
using backend::Holding;
using backend::ItemRow;

namespace {

/// The second monthly pack (charge type 97, pay id 98): 600 gems, two epic keys, and one pick of each of its slots.
constexpr int kSecondMonthly = 98;

// Builds the purchase as the client describes it: gems and goods in a serialized message, then
// encrypted to a string. The five epic keys here are the five that the test finds in the balance
// after the sale.
std::string SecondPackPayload(const std::string& uuid) {
    PaymentItems items;
    items.set_uuid(uuid);
    items.set_apiversion(38001);
    items.set_diamond(600);
    for (const auto& [row, count] : {std::pair{ItemRow::eKeyEpic, 5u}, std::pair{ItemRow::eMaterialWeapon, 400u}}) {
        GoodsItem& item = *items.add_goods();
        item.set_itemid(static_cast<uint32_t>(GoodsKey(row)));
        item.set_count(count);
    }
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

struct MonthlyRig : StoreRig {
    // Every call goes through SellInStore again, so a second Buy is a second sale and not the
    // first order info sent twice.
    std::variant<PlaneTcp::RespPay, uint32_t> Buy() {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(server->Server().SellInStore(uuid, kSecondMonthly, SecondPackPayload(uuid)));
        return Ask<PlaneTcp::RespPay>(std::move(request));
    }
};

/// 15 January and 1 February 2027, noon UTC.
constexpr int64_t kJanuary = 1800014400000;
constexpr int64_t kFebruary = 1801483200000;

}  // namespace

TEST_CASE_FIXTURE(MonthlyRig, "a monthly pack is sold once a month, and the next login says it is bought") {
    // The list has a place for each of the three packs even before anything is bought.
    CHECK(Person().monthlygiftbuytimes_size() == 3);
    const int64_t gems = Balance(Holding::eDiamond);
    const auto first = Buy();
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(first));
    CHECK(Balance(Holding::eDiamond) == gems + 600);
    CHECK(Balance(Holding::eGoods, GoodsKey(ItemRow::eKeyEpic)) == 5);

    // A second sale of the pack in the month brings nothing.
    const ExpectedError refused("Already claimed");
    const auto second = Buy();
    REQUIRE(std::holds_alternative<uint32_t>(second));
    // The refusal must be this very code, as any other error would also fill the variant's second
    // alternative.
    CHECK(std::get<uint32_t>(second) == static_cast<uint32_t>(backend::ServerError::eAlreadyClaimed));
    CHECK(Balance(Holding::eDiamond) == gems + 600);

    const PlaneTcp::Person person = Person();
    REQUIRE(person.monthlygiftbuytimes_size() == 3);
    // The sale counts at index 1 alone, and the refused second attempt has not raised it to 2.
    CHECK(person.monthlygiftbuytimes(0) == 0);
    CHECK(person.monthlygiftbuytimes(1) == 1);
    CHECK(person.monthlygiftbuytimes(2) == 0);
}

TEST_CASE_FIXTURE(MonthlyRig, "the monthly counts start again with the month") {
    InStore([&](backend::Database& store) {
        // The ledger takes its time as an argument, so the test can change the month without
        // moving a clock.
        backend::Ledger january(store, uuid, kJanuary);
        backend::monthly_packs::Book(january, 0);
        CHECK(backend::monthly_packs::BoughtThisMonth(january, 0));
        // Packs are counted separately: booking index 0 leaves index 1 free.
        CHECK_FALSE(backend::monthly_packs::BoughtThisMonth(january, 1));
        CHECK_THROWS(backend::monthly_packs::Book(january, 0));
        // Only 17 days after the January booking, so a limit of 30 days would still block the
        // pack. The calendar month is what counts.
        backend::Ledger february(store, uuid, kFebruary);
        CHECK_FALSE(backend::monthly_packs::BoughtThisMonth(february, 0));
        backend::monthly_packs::Book(february, 0);
        CHECK(backend::monthly_packs::BoughtThisMonth(february, 0));
    });
    CHECK_FALSE(backend::monthly_packs::IndexOf(95).has_value());
    // This 98 is not to be read as kSecondMonthly: a sale with that pay id counts at index 1,
    // while IndexOf gives 2 here.
    CHECK(backend::monthly_packs::IndexOf(98) == 2);
}

namespace {

/// The day's first daily pack (pay id 57): 120 gems and two golden keys, once a day.
constexpr int kFirstDailyPack = 272;
constexpr int kDailyPackSales = 3;

// Lists no gems or goods, unlike SecondPackPayload, yet each sale below brings 120 gems, so the
// payout does not come from the payload.
std::string DailyPackPayload(const std::string& uuid) {
    PaymentItems items;
    items.set_uuid(uuid);
    items.set_apiversion(38001);
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

}  // namespace

TEST_CASE_FIXTURE(MonthlyRig, "a daily pack is sold as often as its run allows, and login counts down what is left") {
    // Asks the server anew on each call, so every check sees the state after the latest sale.
    const auto login = [&] { return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata(); };
    // Must hold before anything is sold: with another pack in this place, the sales would not
    // touch the counter that the test watches.
    REQUIRE(login().dailygift().giftpack1().payid() == kFirstDailyPack);
    CHECK(login().dailygift().giftpack1().lefttimes() == kDailyPackSales);
    const auto buy = [&] {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(server->Server().SellInStore(uuid, kFirstDailyPack, DailyPackPayload(uuid)));
        return Ask<PlaneTcp::RespPay>(std::move(request));
    };
    const int64_t gems = Balance(Holding::eDiamond);
    for (int sold = 1; sold <= kDailyPackSales; ++sold) {
        CAPTURE(sold);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(buy()));
        // Measured from the balance before the first sale, so the total grows by 120, 240 and 360,
        // while the sales left go 2, 1, 0.
        CHECK(Balance(Holding::eDiamond) == gems + int64_t{120} * sold);
        CHECK(login().dailygift().giftpack1().lefttimes() == kDailyPackSales - sold);
    }
    // The three sales took nothing from the second pack, which has its own count.
    CHECK(login().dailygift().giftpack2().lefttimes() == kDailyPackSales);

    // Made only now, since the three sales before it must succeed, and ahead of the fourth, which
    // is refused.
    const ExpectedError refused("Already claimed");
    const auto again = buy();
    REQUIRE(std::holds_alternative<uint32_t>(again));
    CHECK(std::get<uint32_t>(again) == static_cast<uint32_t>(backend::ServerError::eAlreadyClaimed));
    // Still 360 more than at the start; a fourth payout would make it 480.
    CHECK(Balance(Holding::eDiamond) == gems + int64_t{120} * kDailyPackSales);
}

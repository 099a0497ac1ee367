/*
 * Product prices are written into the pay table or received as store data, and the texts built
 * from them are compared. ChargePoints builds the products from the parsed table and later
 * overwrites their prices, and Purchases holds the results for lookup. A changed cell takes effect
 * after Reparse followed by InitChargePointInfos, in that order.
 */
#include <doctest/doctest.h>

#include <cstring>

#include "data/rewards/ChargePointInfo.h"
#include "game/payments/Purchases.h"
#include "game/sync/ChargePoints.h"
#include "support/game/NewPlayer.h"
#include "tables/PayId.h"

namespace {

/// A float cell holds the bytes of the number.
std::string StoredFloat(float value) {
    // The bytes are written in memory order, so on a little-endian machine 0.5 becomes
    // 00-00-00-3F.
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return fmt::format("{:02X}-{:02X}-{:02X}-{:02X}", bytes[0], bytes[1], bytes[2], bytes[3]);
}

/// A product of the table with that price and discount, as the game start builds it.
std::shared_ptr<ChargePointInfo> Product(int row, float price, int ratio) {
    // The row doubles as the ChargeType used for the lookup at the end.
    TestGame::StoredCell(tables::PayId::ShowPay, row) = StoredFloat(price);
    TestGame::StoredCell(tables::PayId::ShowRatio, row) = std::to_string(ratio);
    TestGame::Reparse();
    Running<ChargePoints>().InitChargePointInfos();
    return Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(row));
}

}  // namespace

TEST_CASE("a new amount goes into a price text beside its currency sign") {
    // The sign keeps its side and its spacing, while separators inside the number go with it, even
    // a no-break space. A text without digits or without a sign stays as it is. One literal is
    // split because a hex escape would swallow the digits that follow it.
    const struct {
        std::string_view text, amount, expected;
    } cases[] = {
        {"US$4.99", "10", "US$10"},
        {"4,99 €", "10", "10 €"},
        {"₹ 399.00", "798", "₹ 798"},
        {"$1,299.00", "2600", "$2600"},
        {"1\xC2\xA0"
         "299,00 kr",
         "2600", "2600 kr"},
        {"free", "10", "free"},
        {"12", "10", "12"},
        {"", "10", ""},
    };
    for (const auto& c : cases) {
        CAPTURE(c.text);
        CHECK(ChargePoints::ReplacePrice2(c.text, c.amount) == c.expected);
    }
}

TEST_CASE("a product's undiscounted price is a whole number of dollars, and the store's prices replace the table's") {
    NewPlayer game;
    // doctest runs the case again from the top for each subcase, so each one starts with a new
    // player. 4.99 at half price was 9.98, which is rounded up to 10.
    SUBCASE("half price") {
        const auto product = Product(10, 4.99f, 50);
        CHECK(product->price_real == "$4.99");
        CHECK(product->price_origin == "$10");
        // The key x is not a number and 999999 stands for an unknown product; neither may keep the
        // third entry from being applied.
        const std::string data = fmt::format(R"({{"x":{{}},"999999":{{"price":"€1"}},"{}":{{"price":"US$4.99",)"
                                             R"("price_amount":"4.99","usd":4.99}}}})",
                                             product->payID);
        // Watching starts after the product is built, so the one text belongs to the store data.
        RefreshWatch told("KeloSdk_RefreshChargePriceInfo");
        Running<ChargePoints>().ApplyPaymentData(data);
        CHECK(product->price_real == "US$4.99");
        CHECK(product->price_origin == "US$10");
        CHECK(told.Texts().size() == 1);
        CHECK(Running<Purchases>().mGotPaymentDataTag_);
    }
    SUBCASE("no discount rounds up") {
        CHECK(Product(10, 0.99f, 0)->price_origin == "$1");
        // The ratio is the percentage taken off: 0.99 / 0.8 is about 1.24 and rounds up to 2.
        CHECK(Product(10, 0.99f, 20)->price_origin == "$2");
    }
    SUBCASE("no undiscounted price") {
        // With 100 percent off there is nothing to divide by, so the price itself is shown,
        // unrounded.
        CHECK(Product(10, 4.99f, 100)->price_origin == "$4.99");
    }
    SUBCASE("nothing from the store changes nothing") {
        RefreshWatch told("KeloSdk_RefreshChargePriceInfo");
        Running<ChargePoints>().ApplyPaymentData("{}");
        CHECK(told.Texts().empty());
    }
}

TEST_CASE("products are found by type and by pay id, and a repeated pay id keeps the later row") {
    NewPlayer game;
    ChargePoints& store = Running<ChargePoints>();
    // The row count is one past the last valid type, the nearest value that must not be found.
    CHECK(store.GetPayIdFromChargeInfoByType(static_cast<ChargeType>(RowCount(tables::PayId::kTable))) == -1);
    CHECK(store.GetChargeInfoTypeFromPayId(-5) == -1);
    CHECK(store.GetStageLimitBuyGifts().size() == 15);

    // Rows 11 and 12 now share a pay id. Products are kept by that id, so row 12 replaces row 11,
    // whose type can then no longer be found.
    TestGame::StoredCell(tables::PayId::Number, 12) = TestGame::StoredCell(tables::PayId::Number, 11);
    TestGame::Reparse();
    store.InitChargePointInfos();
    const int payId = Cell(tables::PayId::Number, 12);
    CHECK(store.GetChargeInfoTypeFromPayId(payId) == 12);
    CHECK(store.GetPayIdFromChargeInfoByType(static_cast<ChargeType>(11)) == -1);
}

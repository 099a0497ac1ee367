/*
 * Checks the table of pending orders that is kept as JSON text under one settings key. AddNewOrder
 * and ConsumeOrder change mOrderInfos and rewrite the text, LoadLeakOrders fills the table from
 * it, and LoadFromJsonStr does the parsing. The tests call LoadLeakOrders before the first order
 * is added.
 */
#include <doctest/doctest.h>

#include "engine/core/runtime/Settings.h"
#include "game/payments/PendingOrders.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"

namespace {

std::string Stored() {
    return engine::Settings::Current().GetString(PendingOrders::kSettingsKey);
}

}  // namespace

TEST_CASE("the pending orders are written before anything else happens, and an empty table is written as nothing") {
    NewPlayer game;
    PendingOrders& orders = Manager<PendingOrders>();
    orders.LoadLeakOrders();
    orders.AddNewOrder("16:first", 16, "payload+/=");
    orders.AddNewOrder("3:second", 3, "");
    CHECK(Stored() ==
          R"([{"key":"16:first","value1":16,"value2":"payload+/="},{"key":"3:second","value1":3,"value2":""}])");
    // On disk at once, not at the end of the frame.
    CHECK(engine::Settings(Engine::Current().DataFolder() / "settings.json").GetString(PendingOrders::kSettingsKey) ==
          Stored());

    orders.ConsumeOrder("16:first");
    // A key that is not in the table changes nothing.
    orders.ConsumeOrder("not pending");
    REQUIRE(orders.mOrderInfos->size() == 1);
    CHECK(orders.mOrderInfos->begin()->first == "3:second");
    orders.ConsumeOrder("3:second");
    // The key stays in the settings with an empty text; it is not removed.
    CHECK(engine::Settings::Current().Has(PendingOrders::kSettingsKey));
    CHECK(Stored().empty());

    {
        // An order with an empty key is refused with this error and never reaches the table.
        const ExpectedError error("AddNewOrder Error OrderInfo Null");
        orders.AddNewOrder("", 16, "payload");
    }
    CHECK(orders.mOrderInfos->empty());
}

TEST_CASE("a stored table keeps only its well-formed orders, the later of two alike, and reads nothing from damage") {
    struct Case {
        std::string text;
        bool read;
        std::vector<std::pair<std::string, int>> orders;
    };
    // A number sent as text, a missing field, a bare 7 or a numeric key drops that entry alone.
    // Valid JSON that is no array counts as read but holds no orders. Of two entries with key "a",
    // the later one with 5 wins.
    const std::vector<Case> cases{
        {"", false, {}},
        {"not json {", false, {}},
        {R"({"key":"a","value1":1,"value2":""})", true, {}},
        {R"([{"key":"a","value1":"1","value2":""},{"key":"b","value1":2},{"key":"c","value1":3,"value2":"p"}])",
         true,
         {{"c", 3}}},
        {R"([{"key":"a","value1":1,"value2":"x"},7,{"key":"a","value1":5,"value2":"y"}])", true, {{"a", 5}}},
        {R"([{"key":4,"value1":1,"value2":""},{"key":"d","value1":9,"value2":""}])", true, {{"d", 9}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        const auto [read, table] = PendingOrders::LoadFromJsonStr(c.text);
        CHECK(read == c.read);
        std::vector<std::pair<std::string, int>> orders;
        for (const auto& [key, order] : table) orders.emplace_back(key, order.first);
        CHECK(orders == c.orders);
    }
}

TEST_CASE("damaged pending orders load as an empty table, which the next order replaces") {
    NewPlayer game;
    engine::Settings::Current().SetString(PendingOrders::kSettingsKey, "[{\"key\":");
    PendingOrders& orders = Manager<PendingOrders>();
    orders.LoadLeakOrders();
    // Damage still leaves a table, only an empty one, for the next order to go into.
    REQUIRE(orders.mOrderInfos);
    CHECK(orders.mOrderInfos->empty());
    orders.AddNewOrder("16:next", 16, "");
    CHECK(Stored() == R"([{"key":"16:next","value1":16,"value2":""}])");
}

#include <doctest/doctest.h>

#include "game/offers/QuantityChoice.h"

TEST_CASE("a quantity chooser stays between its least and its most, and reads what is typed") {
    CHECK(QuantityChoice::Affordable(250, 100) == 2);
    CHECK(QuantityChoice::Affordable(250, 0) == 0);
    CHECK(QuantityChoice::Affordable(-5, 10) == 0);

    // An exchange of at most 2: typing 5 shows 2, typing 0 or letters shows 1.
    QuantityChoice exchange(2);
    const struct {
        const char* typed;
        int count;
    } typed[] = {{"5", 2}, {"0", 1}, {"abc", 1}, {"2", 2}, {"-3", 1}, {"", 1}, {"99999999999999999999", 1}};
    for (const auto& one : typed) {
        CAPTURE(one.typed);
        exchange.Typed(one.typed);
        CHECK(exchange.Count() == one.count);
    }
    exchange.Minus();
    CHECK(exchange.Count() == 1);
    exchange.Plus();
    exchange.Plus();
    CHECK(exchange.Count() == 2);

    // A price of 0: plus leaves 1, maximum gives 0.
    QuantityChoice free(QuantityChoice::Affordable(250, 0));
    free.Plus();
    CHECK(free.Count() == 1);
    free.Maximum();
    CHECK(free.Count() == 0);

    // The dice chooser: minus reaches 0, and letters keep the number.
    QuantityChoice dice(3, 0, QuantityChoice::BadText::eKeepsCount);
    dice.Typed("2");
    dice.Typed("x2");
    CHECK(dice.Count() == 2);
    dice.Minus();
    dice.Minus();
    dice.Minus();
    CHECK(dice.Count() == 0);
    dice.Typed("7");
    CHECK(dice.Count() == 3);
}

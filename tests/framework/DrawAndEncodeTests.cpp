/*
 * Checks weighted and plain random draws by the set of results they can give, and Base64 by round
 * trips and malformed text.
 */
#include <doctest/doctest.h>

#include <set>

#include "framework/Prelude.h"
#include "framework/files/Base64Encoder.h"
#include "framework/math/WeightRandom.h"
#include "support/TestEngine.h"

TEST_CASE("a weighted draw can give every item that has a weight, and no other") {
    TestEngine engine;
    engine.Start();
    std::vector<WeightRandom::WeightItem> items{{0, 0}, {1, 1}, {2, 1}, {3, 1}};
    std::set<int> seen;
    for (int draw = 0; draw < 100; ++draw) seen.insert(WeightRandom::Random(items).Id);
    CHECK(seen == std::set{1, 2, 3});

    // A draw of all four must include the item without weight, and it comes last. The draw leaves
    // its list unfit for the single draw that worked before, which now throws.
    CHECK(WeightRandom::Random(items, 4).back().Id == 0);
    CHECK_THROWS(WeightRandom::Random(items));
    CHECK(std::ranges::is_permutation(WeightRandom::Random(3, 5), std::vector{0, 1, 2}));
    CHECK(WeightRandom::Random(0, 5).empty());
}

TEST_CASE("Base64 is read with or without padding, and a foreign character counts as 0") {
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFB\xFF", "Zm9v+/8="}}) {
        CHECK(Base64Encoder::ToBase64String(bytes) == text);
        CHECK(Base64Encoder::FromBase64String(text) == bytes);
        CHECK(Base64Encoder::FromBase64String(Base64Encoder::DefaultNoPadding.ToBase(bytes)) == bytes);
    }
    CHECK(Base64Encoder::UrlEncoding.ToBase("\xFB\xFF") == "-_8");
    CHECK(Base64Encoder::FromBase64String("-_8") == Base64Encoder::FromBase64String("AA8"));
    // A fifth character alone cannot make a byte; '{' comes just after 'z' in ASCII, and the last
    // text has bytes beyond ASCII.
    for (const char* text : {"Zm9vZ", "Zm{v", "Zm\xC3\xA9"})
        CHECK_THROWS_AS(Base64Encoder::FromBase64String(text), FormatError);
}

/*
 * Compares the integer bounds, number formatting, hashing, random numbers and vector helpers with
 * values worked out beforehand. Most cases are plain calls; the random offset alone starts a
 * TestEngine. The generator is held to the standard 32-bit Mersenne Twister, so a change in how it
 * seeds or draws shows up as a different sequence.
 */
#include <doctest/doctest.h>

#include <random>

#include "framework/math/Bounds2i.h"
#include "framework/math/ColorExtension.h"
#include "framework/math/MathExtensions.h"
#include "framework/math/Rng.h"
#include "framework/math/VectorExtension.h"
#include "support/TestEngine.h"

TEST_CASE("integer bounds order their corners and include their edges") {
    // A negative size turns the corner round: x runs from 5 to 5 - 3 = 2, which becomes the
    // minimum.
    Bounds2i bounds(5, 5, -3, 2);
    CHECK(bounds.ToString() == "[(2, 5),(5, 7)]");
    CHECK(bounds.Contains({2, 7}));
    CHECK_FALSE(bounds.Contains({1, 7}));
    CHECK(bounds.Intersects({5, 0, 4, 5}));
    CHECK_FALSE(bounds.Intersects({6, 5, 1, 1}));
    bounds.Encapsulate(9, 0);
    bounds.Expand(1, 2);
    // Encapsulating gives (2, 0) to (9, 7), expanding on both sides (1, -2) to (10, 9), and this
    // shift (0, 0) to (9, 11).
    bounds.Translate(-1, 2);
    CHECK(bounds == Bounds2i({0, 0}, {9, 11}));
}

TEST_CASE("numbers are shortened with thousand suffixes") {
    // A suffix is used only above 1000 of the unit below, and is chosen before rounding: 999999 is
    // 999.999k and rounds to 1000k, not 1M.
    const std::pair<int64_t, std::string> cases[] = {{0, "0"},           {999, "999"},           {1000, "1000"},
                                                     {1001, "1k"},       {-1500, "-1.5k"},       {999999, "1000k"},
                                                     {1000000, "1000k"}, {123456789, "123.46M"}, {INT64_MAX, "9.22E"}};
    for (const auto& [number, text] : cases) CHECK(MathExtensions::ToStringWithSuffix(number, 2) == text);
    CHECK(MathExtensions::ToStringWithSuffix(1600, 0) == "2k");
}

TEST_CASE("floats go to and from text") {
    const std::pair<float, std::string> written[] = {{1.05f, "1.05"},  {2.f, "2"},         {-0.25f, "-0.25"},
                                                     {0.999999f, "1"}, {-0.000001f, "-0"}, {10.f, "10"}};
    for (const auto& [number, text] : written) CHECK(MathExtensions::ToStringFast(number) == text);

    // Unchecked reading skips what it does not know: the e in 1e5 drops out and leaves 15, and a
    // minus between whole digits still makes the number negative.
    const std::pair<std::string, float> read[] = {{"12.50", 12.5f}, {"3-1", -31}, {"1e5", 15}, {"1.-5", 1.5f}, {"", 0}};
    for (const auto& [text, number] : read) CHECK(MathExtensions::ToFloatUnchecked(text) == number);

    CHECK(MathExtensions::ToFloat("1,000.5") == 1000.5f);
    CHECK_THROWS_AS(MathExtensions::ToFloat("loud"), FormatError);
}

TEST_CASE("the stable hash runs over UTF-16 units") {
    // The hash starts at 173 and multiplies by 37 before adding each unit: 173 * 37 + 65 = 6466.
    // Start and length count UTF-16 units, so 1 skips the whole of 中.
    CHECK(MathExtensions::GetStableHashCode("A") == 6466);
    CHECK(MathExtensions::GetStableHashCode("\U0001F600") == (173 * 37 + 0xD83D) * 37 + 0xDE00);
    CHECK(MathExtensions::GetStableHashCode("中A", 1, 1) == 6466);
    CHECK(MathExtensions::GetStableHashCode("A", 0, 0) == 0);
    CHECK_THROWS_AS(MathExtensions::GetStableHashCode(""), std::invalid_argument);
    CHECK_THROWS_AS(MathExtensions::GetStableHashCode("AB", 1, 2), std::invalid_argument);
}

TEST_CASE("a generator gives the reference sequence for the low half of its seed") {
    constexpr int64_t kSeed = 5489;
    Rng rng(kSeed + (int64_t{1} << 32));
    // A reversed range gives its first bound and draws nothing, as the next check still sees the
    // first number of the sequence.
    CHECK(rng.GetInt(7, 3) == 7);
    CHECK(rng.GetFloat(2.f, 1.f, false) == 2.f);
    CHECK(rng.GetRandomUInt32() == 3499211612u);
    CHECK(rng.GetInt(100) == 13);
    CHECK(rng.GetInt(-50, 50) == 40);
    CHECK(rng.GetInt(5, 5) == 5);
}

TEST_CASE("a generator keeps to the reference sequence across its refills and reseeds") {
    for (const uint32_t seed : {0u, 1u, 5489u, 0xffffffffu}) {
        CAPTURE(seed);
        std::mt19937 reference(seed);
        Rng rng(seed);
        bool same = true;
        // The generator's state holds 624 numbers, so 2000 draws refill it several times.
        for (int i = 0; i < 2000; ++i) same &= rng.GetRandomUInt32() == reference();
        CHECK(same);
        rng.SetSeed(int64_t{seed} - (int64_t{1} << 32));
        reference.seed(seed);
        CHECK(rng.GetRandomUInt32() == reference());
    }
}

TEST_CASE("a random integer offset covers its box and no more") {
    TestEngine game;
    Bounds2i seen;
    // The size -4 spans four values, -2 to 1, and 5 spans five, -2 to 2.
    for (int i = 0; i < 200; ++i) seen.Encapsulate(VectorExtension::Random(glm::ivec2(5, -4)));
    CHECK(seen == Bounds2i({-2, -2}, {2, 1}));
}

TEST_CASE("distances and colours come from integers") {
    CHECK(VectorExtension::DistanceWithOutSqrt(glm::ivec2(0), glm::ivec2(3, 4)) == 25);
    CHECK(VectorExtension::Distance(glm::ivec3(0), glm::ivec3(3, 0, 4)) == 5.f);
    CHECK(ColorExtension::GetNewColorWithIntValue(0x7FFF8000, 0.5f) == Color{1.f, 128 / 255.f, 0.f, 0.5f});
}

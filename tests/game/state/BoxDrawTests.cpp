/*
 * Opens chests against a small table of weighted pieces and checks both the pieces drawn and the
 * luck counters left behind. The counters live in one object that each opening reads and changes,
 * so a test sets them just below a limit and then opens.
 */
#include <doctest/doctest.h>

#include "data/rules/BoxDraw.h"
#include "support/LogWatch.h"

namespace {

using enum TreasureType;

/// A family of pieces runs from white to purple in four rows.
constexpr RowRef kWhite{3, 0};
constexpr RowRef kBlue{3, 2};
constexpr RowRef kPurple{3, 3};
// Beside weights of 1 and 10 this makes a plain draw white for practical purposes, so a blue or
// purple piece points to a guarantee.
constexpr int kAlways = 100'000'000;

struct Chest {
    std::vector<RowRef> Open(TreasureType type, int count) {
        // Four rows make a family, so the remainder gives the quality: row 3 is purple, row 4
        // would be white again.
        const auto qualityOf = [](RowRef piece) { return static_cast<QualityType>(piece.row % 4); };
        return BoxDraw::Open(type, count, links, qualityOf, luck, random).value().pieces;
    }

    std::vector<DataLinkList> links{{3, kWhite.row, {kAlways}}, {3, kBlue.row, {1}}, {3, kPurple.row, {10}}};
    BoxLuck luck;
    // A fixed seed makes the counts repeatable.
    engine::RandomSource random{1};
};

}  // namespace

TEST_CASE_FIXTURE(Chest, "the pity rule steps in after 25, 35 and then every 45 pieces") {
    // The first piece is the 25th dry one, and the second is then purple and resets the counter.
    luck.mOpenEpicBoxNoPurpleTimes_ = 24;
    CHECK(std::ranges::count(Open(eTreasureLegend, 2), kPurple) == 1);
    CHECK(luck.mOpenEpicBoxNoPurpleTimes_ == 0);
    // Each count is the number of dry pieces before the purple one. The limit moves on with each
    // success and stays at 45.
    for (const int threshold : {35, 45, 45}) {
        int dry = 0;
        while (Open(eTreasureLegend, 1).at(0) != kPurple) ++dry;
        CHECK(dry == threshold);
    }
}

TEST_CASE_FIXTURE(Chest, "each kind of chest keeps its own guarantee") {
    // One more lucky draw makes ten, while 20 dry pieces are still short of the first limit of 25.
    luck.mLuckyDrawDoTimes_ = 9;
    luck.mOpenEpicBoxNoPurpleTimes_ = 20;
    SUBCASE("a gold chest has none") {
        CHECK(Open(eTreasureGold, 10) == std::vector(10, kWhite));
        CHECK(luck.mOpenEpicBoxNoPurpleTimes_ == 20);
    }
    SUBCASE("the tenth lucky draw is a single rare piece") {
        // Two pieces are asked for, but the guaranteed one comes alone.
        CHECK(Open(eTreasureLegend, 2) == std::vector{kPurple});
        CHECK(luck.mOpenEpicBoxNoPurpleTimes_ == 0);
    }
    SUBCASE("a super legend chest holds a blue and a purple piece") {
        const auto pieces = Open(eTreasureSuperLegend, 1000);
        CHECK(std::ranges::count(pieces, kBlue) == 1);
        CHECK(std::ranges::count(pieces, kPurple) == 1);
        CHECK(luck.mOpenEpicBoxNoPurpleTimes_ == 0);
    }
}

TEST_CASE_FIXTURE(Chest, "a wish triples the weight of its piece and of the three rows before it") {
    links = {{3, 16, {1}}, {3, 17, {1}}, {3, 20, {1}}, {3, 21, {1}}, {4, 20, {1}}};
    // The index is 1000 times the table plus the row: table 3, row 20. Rows 17 to 20 count three
    // times, so the weights are 1, 3, 3, 1, 1. Their sum is 9, and 9000 draws give about 1000 per
    // unit; row 16, row 21 and the other table gain nothing.
    luck.mWishIndex_ = 3020;
    const auto pieces = Open(eTreasureGold, 9000);
    const int expected[] = {1000, 3000, 3000, 1000, 1000};
    for (size_t i = 0; i < links.size(); ++i) {
        const auto drawn = std::ranges::count(pieces, RowRef{links[i].table, links[i].row});
        CHECK(drawn == doctest::Approx(expected[i]).epsilon(0.1));
    }
}

TEST_CASE_FIXTURE(Chest, "a wish comes true in 12 % of the lucky draws") {
    luck.mWishIndex_ = 4007;
    luck.mLuckyDrawDoTimes_ = 9;
    int wishes = 0;
    // This piece is not among the links, so it can come only from the wish: 12 % of 5000 is 600.
    for (int i = 0; i < 5000; ++i) wishes += Open(eTreasureLegend, 1).at(0) == RowRef{4, 7};
    CHECK(wishes == doctest::Approx(600).epsilon(0.12));
}

TEST_CASE_FIXTURE(Chest, "a chest without rare pieces keeps what it drew, and still owes one") {
    const ExpectedError error("owes a rare piece");
    links.resize(1);
    luck.mLuckyDrawDoTimes_ = 9;
    luck.mOpenEpicBoxNoPurpleTimes_ = 24;
    CHECK(Open(eTreasureLegend, 2) == std::vector(2, kWhite));
    CHECK(Open(eTreasureSuperLegend, 3) == std::vector(3, kWhite));
    // All five pieces count as dry, 24 + 2 + 3 = 29, and the limit does not move on, so the debt
    // stands.
    CHECK(luck.mOpenEpicBoxNoPurpleTimes_ == 29);
    CHECK(luck.mOpenEpicProtectLevel == 0);
}

/*
 * Checks the arithmetic of a dice walk on a ring of cells and the life of a single throw. A throw
 * begins, receives a face, and is either sent to a server or walked at once, depending on whether
 * a send hook is given. It blocks further throws until it is voided, refused or finished, and the
 * case keeps reusing one object to show that each ending frees it.
 */
#include <doctest/doctest.h>

#include <vector>

#include "game/modes/events/DiceThrow.h"

// Every roll moves on from the last landing. From 20 on 24 cells, three sixes land on 2, 8 and 14.
// Landing exactly on cell 0 already completes a lap, as 15 and 5 on 20 cells show.
TEST_CASE("a throw's walk lands by the running sum and counts its laps") {
    struct Case {
        int start;
        std::vector<int> rolls;
        int cells;
        std::vector<int> landings;
        int laps;
    };
    const Case cases[] = {
        {20, {5}, 24, {1}, 1},
        {20, {6, 6, 6}, 24, {2, 8, 14}, 1},
        {17, {5}, 20, {2}, 1},
        {15, {5}, 20, {0}, 1},
        {0, {6, 6, 6, 6, 6, 6, 6}, 20, {6, 12, 18, 4, 10, 16, 2}, 2},
        {3, {2}, 20, {5}, 0},
    };
    for (const Case& c : cases) {
        const DiceWalk walk = WalkOf(c.start, c.rolls, c.cells);
        CHECK(walk.landings == c.landings);
        CHECK(walk.laps == c.laps);
        CHECK(walk.endCell == c.landings.back());
    }
    // A board without cells leaves the walker where it is, since there is nothing to divide by.
    CHECK(WalkOf(4, std::vector<int>{3}, 0).endCell == 4);
}

TEST_CASE("a face that cannot be read voids the throw, and every answer ends it") {
    std::vector<int> sent;
    int resets = 0;
    int refunded = 0;
    const DiceThrow::Hooks server{.send = [&](int face, bool) { sent.push_back(face); },
                                  .resetDie = [&] { ++resets; },
                                  .refund = [&](int gems) { refunded += gems; }};
    DiceThrow dice;
    REQUIRE(dice.Begin(true));
    // A second throw is refused while one is under way.
    CHECK_FALSE(dice.Begin(false));
    // A negative face is unreadable: nothing is sent, the die is reset, and the 50 gems of the
    // paid throw come back.
    dice.OnFace(-1, server);
    CHECK(sent.empty());
    CHECK(resets == 1);
    CHECK(refunded == 50);
    CHECK_FALSE(dice.InProgress());
    CHECK_FALSE(dice.PaidWithGems());

    // A readable face goes out once, paid or not; a success ends with the walk, a failure at once.
    REQUIRE(dice.Begin(true));
    // False tells the caller not to walk yet, because the server has still to answer.
    CHECK_FALSE(dice.OnFace(4, server));
    CHECK(sent == std::vector<int>{4});
    CHECK_FALSE(dice.PaidWithGems());
    dice.OnReply(true, server);
    // A success keeps the throw open, so that no new one can start during the walk.
    CHECK(dice.InProgress());
    dice.Finish();
    CHECK_FALSE(dice.InProgress());
    REQUIRE(dice.Begin(true));
    dice.OnFace(2, server);
    dice.OnReply(false, server);
    CHECK_FALSE(dice.InProgress());
    CHECK(resets == 2);
    CHECK(refunded == 50);  // a failed paid throw keeps its gems spent

    // Local mode walks at once, and the walk's end frees the board again.
    const DiceThrow::Hooks local{.resetDie = [&] { ++resets; }};
    REQUIRE(dice.Begin(false));
    CHECK(dice.OnFace(6, local));
    dice.Finish();
    CHECK(dice.Begin(false));
}

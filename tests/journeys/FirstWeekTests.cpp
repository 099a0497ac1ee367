/*
 * Plays the first week through first_week::Play and expects the list of differences it returns to
 * be empty.
 */
#include <doctest/doctest.h>

#include "support/journey/FirstWeek.h"
#include "support/player/Journey.h"

TEST_CASE("the first week of a new player, by taps alone") {
    Journey game;
    first_week::Diary diary;
    const std::vector<std::string> differences = first_week::Play(game, diary);
    CHECK(Join(differences, "; ") == "");
}

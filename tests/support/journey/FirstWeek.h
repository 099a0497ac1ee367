#pragma once

#include <set>
#include <string>
#include <vector>

class Journey;

/// A new player's first week, by taps alone from an empty folder, over seven days of the game's clock: each day a
/// function, so that a journey may play some of them, or all under a faulty link or in a real window.
namespace first_week {

/// What the week has met so far, carried from one day to the next.
struct Diary {
    /// The lessons followed.
    std::set<std::string> taught;
    /// The features met, in order, a word each.
    std::vector<std::string> met;
};

/// The first hour and the rest of the first day: the first battle and the lessons of the first stages, then the day's
/// claims from the menu.
void FirstDay(Journey& game, Diary& diary);

/// The whole week, and the check of a fresh login at its end: the lines where the ledger and the game disagree.
std::vector<std::string> Play(Journey& game, Diary& diary);

}  // namespace first_week

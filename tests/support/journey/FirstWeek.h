#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Journey;

/// A new player's first week, by taps alone from an empty folder, over seven days of the game's clock: each day a
/// function, so that a journey may play some of them, or all under a faulty link or in a real window.
namespace first_week {

/// What the week has met so far, carried from one day to the next.
struct Diary {
    /// The lessons followed.
    std::set<std::string> taught;
    /// The day of the week, from 1.
    int day = 1;
    /// The features met, in order, a word each.
    std::vector<std::string> met;
};

/// The first hour and the rest of the first day: the first battle and the lessons of the first stages, then the day's
/// claims from the menu.
void FirstDay(Journey& game, Diary& diary);

/// The next morning: the game is put away for the night and started again a day later.
void NextDay(Journey& game, Diary& diary);

/// What a player does each day: the tasks, the first week's window and the idle reward claimed, and some stages of the
/// campaign flown.
void DailyRound(Journey& game, Diary& diary, int stages);

/// A mode of the daily activities, from its tile, to the start of its battle: its window, whose content is fetched
/// first where it is not on the device yet, and then the controls that start it, tapped in turn. False when the window
/// offers no way in that takes a touch.
bool EnterActivity(Journey& game, std::string_view tile, std::string_view window,
                   std::initializer_list<std::string_view> start);

/// The whole week, and the check of a fresh login at its end: the lines where the ledger and the game disagree.
std::vector<std::string> Play(Journey& game, Diary& diary);

}  // namespace first_week

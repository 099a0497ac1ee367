#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/player/Journey.h"

/// A player who touches the screen at random: mostly on whatever takes a touch, sometimes anywhere, a slide now and
/// then, and the back key, more often the longer the same windows stay open. After each gesture it checks what must
/// always hold, and throws JourneyError if it does not.
class RandomPlayer {
public:
    RandomPlayer(Journey& game, uint64_t seed) : mGame_(game), mRandom_(seed) {}

    /// One gesture, a wait, and the checks after them.
    void Act();
    /// One gesture and nothing after it: the frames that follow are the caller's, and so is what they must hold.
    void Touch();
    /// The gestures so far, the last one first, for a failed check.
    std::string Recent() const;
    int Gestures() const { return mGestures_; }
    /// The windows that came open under the player's hands, by name, with how often each came.
    const std::map<std::string, int>& Reached() const { return mReached_; }
    /// What opened each window reached: the gesture before it came, by the control tapped, with how often.
    const std::map<std::string, std::map<std::string, int>>& Openers() const { return mOpeners_; }

    /// Presses back and taps what closes, until only the pages of the menu or a battle are left, and lets what was
    /// sent be answered.
    void Settle();

    /// Something on the screen takes a touch, or the player steers a battle, or the back key leads on.
    static bool HasWayOut();
    /// Gold, gems and stamina are none of them below zero.
    static void CheckBalances();
    /// What a login from nothing would give otherwise than the game holds. A battle that is flown or offered for
    /// resuming has taken its stamina, which it settles only at its end.
    static std::vector<std::string> LedgerDifferences();

private:
    void Note(std::string gesture);
    void CheckWayOut();
    /// Counts the windows that are open now and were not after the gesture before.
    void NoteWindows();
    /// Leaves the windows at which it has looked long enough.
    bool Restless();

    Journey& mGame_;
    std::mt19937_64 mRandom_;
    std::vector<std::string> mRecent_;
    int mGestures_ = 0;
    std::vector<std::string> mOpen_;
    /// How often each control has been tapped, by name.
    std::map<std::string, int, std::less<>> mTapped_;
    /// The gestures since the player last saw windows that it had not seen lately.
    int mStay_ = 0;
    /// The sets of windows seen lately, the latest last: going back and forth among them is staying.
    std::vector<std::vector<std::string>> mSeenLately_;
    std::map<std::string, int> mReached_;
    std::map<std::string, std::map<std::string, int>> mOpeners_;
    /// The last gesture, as what it touched: a control by its kind, or "tap", "drag", "back".
    std::string mLastGesture_;
};

/// The windows of the game by their family: those of the events, the passes, the offers, the modes, the chat and the
/// home base, and the older ones of the menu, the hangar, the shop and the battle.
namespace window_families {

/// The family of a window, by the folder of its prefab.
std::string Of(const std::string& window);
/// The families in their order, the older ones last.
const std::vector<std::string>& Names();
/// How many windows each family has in the content.
std::map<std::string, int> Sizes();

/// What a tally of windows reached comes to, family by family: openings, and how many of its windows came.
struct Reach {
    int openings = 0;
    int windows = 0;
};
std::map<std::string, Reach> Sum(const std::map<std::string, int>& reached);
/// One line: each family's openings and windows reached of those it has.
std::string Describe(const std::map<std::string, int>& reached);

}  // namespace window_families

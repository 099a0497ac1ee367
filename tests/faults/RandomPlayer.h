#pragma once

#include <random>
#include <string>
#include <vector>

#include "support/player/Journey.h"

/// A player who touches the screen at random: mostly on whatever takes a touch, sometimes anywhere, a slide now and
/// then, and the back key. After each gesture it checks what must always hold, and throws JourneyError if it does not.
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

    Journey& mGame_;
    std::mt19937_64 mRandom_;
    std::vector<std::string> mRecent_;
    int mGestures_ = 0;
};

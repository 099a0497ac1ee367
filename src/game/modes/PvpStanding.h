#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the player's rank and wins in duels, and the pools from which wins over robots are paid.
/// The changes are saved at once, unless they say otherwise.
class PvpStanding {
public:
    void AddPvpRankScore(int score);
    /// A loss that would drop the player out of their league costs nothing.
    void ReducePvpRankScore(int score);
    /// Back to the bottom of the league.
    void ResetRankScoreByPvp();
    /// The same for the top league only, and without saving.
    void ResetPvpRankScore();

    void AddPvpWins();
    void ResetPvpWins();

    /// The amount is added, and may be negative; a pool stops at 0.
    void SetPvpCoinPool(int amount);
    void SetPvpDiamondPool(int amount);
    /// The pool is so low that the robot plays its hardest.
    bool IsUseLimitRobbot(bool coins) const;

    static bool IsChatVaild();
    static bool IsPvpVaild();

    int mPvpRankScore_ = 0;
    int mPvpWins_ = 0;
    int mPvpCoinPool_ = 100'000;
    int mPvpDiamondPool_ = 1000;
    /// The page that the main menu opens: 0 the chat, 1 the duels, -1 none.
    int mShowChatPvpMainUIByTag_ = -1;
};

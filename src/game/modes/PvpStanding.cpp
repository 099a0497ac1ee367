/*
 * Holds the rules by which rank score, wins and reward pools change. Most changes go through
 * Store, which sets the counter and then saves the section that holds it, while league limits are
 * looked up in the catalogue from the current score.
 */
#include "game/modes/PvpStanding.h"

#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/catalogues/PvpCatalogue.h"

namespace {

constexpr int kTopLeagueScore = 4000;
constexpr int kLowCoinPool = 8000;
constexpr int kLowDiamondPool = 700;

int LeagueFloor(int score) {
    return Running<PvpCatalogue>().GetPvpRankPhasesMinValue(score);
}

void Store(int& counter, int value) {
    counter = value;
    SaveSection(ArchiveSection::eOtherInfo);
}

}  // namespace

void PvpStanding::AddPvpRankScore(int score) {
    Store(mPvpRankScore_, mPvpRankScore_ + score);
}

// The floor is that of the score before the loss. If it is 1000 for a score of 1010, losing 20
// would give 990, so nothing is stored; losing 10 gives 1000, which is stored.
void PvpStanding::ReducePvpRankScore(int score) {
    const int reduced = std::max(0, mPvpRankScore_ - score);
    if (reduced >= LeagueFloor(mPvpRankScore_)) Store(mPvpRankScore_, reduced);
}

void PvpStanding::ResetRankScoreByPvp() {
    Store(mPvpRankScore_, LeagueFloor(mPvpRankScore_));
}

void PvpStanding::ResetPvpRankScore() {
    // A score of exactly 4000 is left as it is.
    if (mPvpRankScore_ > kTopLeagueScore) mPvpRankScore_ = LeagueFloor(mPvpRankScore_);
}

void PvpStanding::AddPvpWins() {
    Store(mPvpWins_, mPvpWins_ + 1);
}

void PvpStanding::ResetPvpWins() {
    Store(mPvpWins_, 0);
}

void PvpStanding::SetPvpCoinPool(int amount) {
    // A pool of 300 with an amount of -500 ends at 0, not at -200.
    Store(mPvpCoinPool_, std::max(0, mPvpCoinPool_ + amount));
}

void PvpStanding::SetPvpDiamondPool(int amount) {
    Store(mPvpDiamondPool_, std::max(0, mPvpDiamondPool_ + amount));
}

// The limits themselves do not count as low: 8000 coins answer false, 7999 true.
bool PvpStanding::IsUseLimitRobbot(bool coins) const {
    return coins ? mPvpCoinPool_ < kLowCoinPool : mPvpDiamondPool_ < kLowDiamondPool;
}

bool PvpStanding::IsChatVaild() {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_Chat;
}

bool PvpStanding::IsPvpVaild() {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_Pvp;
}

/*
 * Resets and saves the record of a running battle, and remembers for one later start that the
 * server was not told of its end.
 */
#include "game/flow/SavedBattle.h"

#include <utility>

#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/state/outlets/ArchiveSections.h"

void SavedBattle::ResetBattleData(bool save) {
    const bool untold = mLetGoUntold_;
    *this = {};
    // Assigning a fresh object resets every field to its declared default, this flag included, so
    // it is carried across.
    mLetGoUntold_ = untold;
    Manager<CurrentBattle>().mResumeGameTag = false;
    Manager<EndlessRun>().mEndlessRebirthedPlaneIndexes_.clear();
    if (save) SaveBattleAndDetail();
}

void SavedBattle::LetGoUntold() {
    ResetBattleData(true);
    mLetGoUntold_ = true;
}

bool SavedBattle::TakeLetGoUntold() {
    return std::exchange(mLetGoUntold_, false);
}

void SavedBattle::SaveBattleAndDetail() const {
    SaveSection(ArchiveSection::eBattle);
    SaveSection(ArchiveSection::eBattleDetail);
}

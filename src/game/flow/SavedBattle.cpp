#include "game/flow/SavedBattle.h"

#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/state/outlets/ArchiveSections.h"

void SavedBattle::ResetBattleData(bool save) {
    *this = {};
    Manager<CurrentBattle>().mResumeGameTag = false;
    Manager<EndlessRun>().mEndlessRebirthedPlaneIndexes_.clear();
    if (save) SaveBattleAndDetail();
}

void SavedBattle::SaveBattleAndDetail() const {
    SaveSection(ArchiveSection::eBattle);
    SaveSection(ArchiveSection::eBattleDetail);
}

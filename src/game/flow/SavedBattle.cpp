#include "game/flow/SavedBattle.h"

#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessRun.h"

void SavedBattle::ResetBattleData(bool save) {
    *this = {};
    Manager<CurrentBattle>().mResumeGameTag = false;
    Manager<EndlessRun>().mEndlessRebirthedPlaneIndexes_.clear();
    if (save) SaveBattleAndDetail();
}

void SavedBattle::SaveBattleAndDetail() const {
    NotBuiltYet("GameManager::SaveBattleData");
    NotBuiltYet("GameManager::SaveBattleDetailData");
}

/*
 * Notes a struck deal in the tally and the daily task, and in the battle score too when TCP is
 * used.
 */
#include "game/state/battle/BattleTally.h"

#include "game/flow/score/BattleScore.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/TaskCredit.h"

void BattleTally::ChangeDevilSelectedTimeInBattleScene(int change) {
    if (*SessionFlags::IsUseTcp) ++Manager<BattleScore>().mEvilDealCount_;
    mDevilSelectedTime_ += change;
    CreditDailyTask(DailyTaskType::eDealWithDevil);
}

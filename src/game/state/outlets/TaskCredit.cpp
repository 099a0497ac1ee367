#include "game/state/outlets/TaskCredit.h"

#include "framework/NotBuiltYet.h"

void CreditDailyTask(DailyTaskType type, int count) {
    NotBuiltYet("GameRunningData::UpdateDailyTaskByType");
}

void CreditWeekTask(DailyTaskType type, int count) {
    NotBuiltYet("GameRunningData::UpdateWeekTaskProgress");
}

void CreditNoviceTask(NoviceSevenDayTaskType type, int count) {
    NotBuiltYet("GameRunningData::SetCompleteCountByTaskType");
}

/*
 * Hands progress to the running TaskBook, which has a separate call for daily, weekly and novice
 * tasks.
 */
#include "game/state/outlets/TaskCredit.h"

#include "game/sync/TaskBook.h"

void CreditDailyTask(DailyTaskType type, int count) {
    Running<TaskBook>().UpdateDailyTaskByType(type, count);
}

void CreditWeekTask(DailyTaskType type, int count) {
    Running<TaskBook>().UpdateWeekTaskProgress(type, count);
}

void CreditNoviceTask(NoviceSevenDayTaskType type, int count) {
    Running<TaskBook>().SetCompleteCountByTaskType(type, count);
}

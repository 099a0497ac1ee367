#pragma once

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"

// Counts what the player has done towards the tasks.

void CreditDailyTask(DailyTaskType type, int count = 1);
void CreditWeekTask(DailyTaskType type, int count = 1);
void CreditNoviceTask(NoviceSevenDayTaskType type, int count = 1);

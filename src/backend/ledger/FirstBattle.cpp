/*
 * Compares when two server days end to recognise the registration day, then requires that no
 * campaign battle is counted today.
 */
#include "backend/ledger/FirstBattle.h"

#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"

namespace backend {

bool FirstBattlePaysDouble(const Ledger& ledger, int64_t registeredMillis) {
    const bool firstDay = CalendarAt(registeredMillis).dayOverMillis == CalendarAt(ledger.NowMillis()).dayOverMillis;
    return !firstDay && ledger.Counter(counters::kFirstBattlePlayed) == 0;
}

}  // namespace backend

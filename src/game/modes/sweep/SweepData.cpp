/*
 * Sets up a sweep and measures the time since its start, from which its progress and its end are
 * worked out.
 */
#include "game/modes/sweep/SweepData.h"

#include "game/session/Calendar.h"

void SweepData::Init(int planeIndex, int64_t startTime, int totalTime, SweepType type, int level) {
    mUsePlaneIndex = planeIndex;
    mStartSweepTime = startTime;
    mSweepTotalTime = totalTime;
    mSweepType = type;
    mCurLevel = level;
    // Stage 7 of the campaign gets the key 107, while ST_chase gets its own value, 3.
    mSweepKey = type == SweepType::ST_MainTrace ? kFirstStageKey + level : static_cast<int>(type);
}

int64_t SweepData::SecondsPassed() const {
    return Calendar::GetTimeStamp(false) - mStartSweepTime;
}

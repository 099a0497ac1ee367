/*
 * Packs an endless run into one comparable number and keeps the best of the week.
 */
#include "game/modes/EndlessRecord.h"

#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

constexpr int kScorePerWave = 1'000'000;
constexpr std::string_view kTimesChanged = "RefreshEndlessTimes";

}  // namespace

int EndlessRecord::ConvertEndlessScore(int wave, int seconds) {
    // Wave 4 in 90 seconds gives 4,999,910. The wave outranks the time as long as the seconds stay
    // below a million.
    return (wave + 1) * kScorePerWave - seconds;
}

std::pair<int, int> EndlessRecord::ConvertEndlessScore(int score) {
    const int rest = score % kScorePerWave;
    // For 4,999,910 the quotient is wave 4, and the rest of 999,910 lacks 90 to the million, which
    // are the seconds.
    return {score / kScorePerWave, rest != 0 ? kScorePerWave - rest : 0};
}

int EndlessRecord::EndlessHightestScore() {
    if (!Calendar::IsSameWeek(mEndlessHighestScoreTime)) {
        mEndlessHighestScore = 0;
        mEndlessHighestScoreTime = Calendar::GetTimeStamp(true);
    }
    return mEndlessHighestScore;
}

void EndlessRecord::EndlessHightestScore(int score) {
    // The getter first drops a best from an earlier week, so a lower score can win in a new one.
    if (score <= EndlessHightestScore()) return;
    mEndlessHighestScore = score;
    mEndlessHighestScoreTime = Calendar::GetTimeStamp(true);
    SaveSection(ArchiveSection::eOtherInfo);
}

void EndlessRecord::EndlessRemainingTimes(int times) {
    mEndlessRemainingTimes_ = times;
    UI_Manager::Refresh(kTimesChanged);
}

void EndlessRecord::EndlessDiamondBuyTimes(int times) {
    mEndlessDiamondBuyTimes_ = times;
    UI_Manager::Refresh(kTimesChanged);
}

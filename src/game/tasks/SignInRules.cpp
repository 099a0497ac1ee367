/*
 * Decides which weekday is today and keeps the signed days as bits of one number in
 * SignInCalendar. Sign sets the bit and raises the separate day count together, then saves before
 * it starts the sync.
 */
#include "game/tasks/SignInRules.h"

#include <chrono>

#include "framework/Prelude.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/Calendar.h"
#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "services/sdk/KeloSdk.h"

namespace SignInRules {

namespace {

// Weekday 1 gives 1 and weekday 7 gives 64. Callers check the range first, because 0 would shift
// by a negative amount.
int Bit(int weekday) {
    return 1 << (weekday - 1);
}

}  // namespace

int TodayWeekday() {
    int day = KeloSdk::Instance().GetRemoteConfigInt("sign_day_of_week");
    if (day >= 1) {
        // Larger values wrap round: 8 becomes 1, and 7 becomes 0, which the return turns back into
        // 7.
        day %= kDaysInWeek;
    } else if (const int server = Manager<LoginState>().mServerDayWeekIndex; server >= 1 && server <= kDaysInWeek) {
        day = server;
    } else {
        const auto date = Calendar::TimestampToDateTime(Calendar::GetTimeStamp(true)).Date();
        // Sunday is 0 on the calendar, and 7 here.
        day = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(date.time_since_epoch())).c_encoding());
    }
    return day == 0 ? kDaysInWeek : day;
}

bool IsSigned(int weekday) {
    if (weekday < 1 || weekday > kDaysInWeek) return false;
    return (Manager<SignInCalendar>().mSignBitNum & Bit(weekday)) != 0;
}

bool Sign(int weekday) {
    // Refusing a signed day keeps the count from growing twice for one bit.
    if (weekday < 1 || weekday > kDaysInWeek || IsSigned(weekday)) return false;
    SignInCalendar& signIn = Manager<SignInCalendar>();
    signIn.mSignBitNum |= Bit(weekday);
    if (signIn.mSignedDays < kDaysInWeek) ++signIn.mSignedDays;
    RewardSections::SaveSignInfo(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    return true;
}

}  // namespace SignInRules

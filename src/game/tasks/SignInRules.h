#pragma once

/// The weekly sign-in, weekday 1 (Monday) to 7 (Sunday): which day is today and which are signed.
namespace SignInRules {

inline constexpr int kDaysInWeek = 7;

/// The remote value "sign_day_of_week" when it is set, else the server's weekday, else the device's.
int TodayWeekday();
bool IsSigned(int weekday);
/// Signs the day and counts it, at most a week's worth, and saves. False when it was signed already.
bool Sign(int weekday);

}  // namespace SignInRules

#include "game/session/Calendar.h"

#include <chrono>
#include <ctime>

#include "engine/core/runtime/Engine.h"

namespace {

std::chrono::sys_days LocalMondayOf(uint64_t utcMillis) {
    using namespace std::chrono;
    const std::time_t time = utcMillis / 1000;
    std::tm local{};
    localtime_r(&time, &local);
    const sys_days date = floor<days>(sys_seconds(seconds(time + local.tm_gmtoff)));
    return date - (weekday(date) - Monday);
}

}  // namespace

bool Calendar::IsSameWeek(uint64_t first, uint64_t second) {
    return LocalMondayOf(first) == LocalMondayOf(second != 0 ? second : GetTimeStamp(true));
}

int64_t Calendar::GetTimeStamp(bool milliseconds) {
    if (!HasManager()) return 0;
    const uint64_t synced = Manager<Calendar>().mSyncTime_;
    const std::chrono::milliseconds now(synced != 0 ? synced : Engine::Current().GetClock().UtcMillis());
    if (milliseconds) return now.count();
    using std::chrono::seconds;
    return (synced != 0 ? std::chrono::floor<seconds>(now) : std::chrono::round<seconds>(now)).count();
}

bool Calendar::IsWeekend() {
    const std::time_t now = GetTimeStamp(true) / 1000;
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::weekday day(local.tm_wday);
    return day == std::chrono::Saturday || day == std::chrono::Sunday;
}

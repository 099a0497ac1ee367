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

std::chrono::local_seconds Calendar::TimestampToDateTime(int64_t milliseconds) {
    const int64_t local = Engine::Current().GetTimeZone().ToLocal(milliseconds / 1000);
    return std::chrono::local_seconds(std::chrono::seconds(local));
}

std::string Calendar::TimestampToDateTime2(int64_t milliseconds) {
    using namespace std::chrono;
    const local_seconds local = TimestampToDateTime(milliseconds);
    const local_days day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(local - day);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

/*
 * Tells the time by the server's clock, compares and converts dates, and writes dates, durations
 * and figures as text. mSyncTime_ is the shared base: while it is 0, GetTimeStamp falls back to
 * the device's clock, whereas the methods that read it directly report the time as expired or not
 * known. Stamps are UTC milliseconds unless a method says otherwise. Day, week and month
 * comparisons go by the device's zone, while the methods ending in 2 go by the server's zone, or
 * by a fixed offset when that zone cannot be found.
 */
#include "game/session/Calendar.h"

#include <charconv>
#include <chrono>

#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/text/LineBreaks.h"
#include "framework/localization/Localizer.h"
#include "game/sync/LoginState.h"
#include "game/sync/Tips.h"

namespace {

using namespace std::chrono;

constexpr int64_t kMillisPerDay = 86'400'000;
constexpr int64_t kMillisPerHour = 3'600'000;
constexpr int64_t kMillisPerMinute = 60'000;

const engine::TimeZone& DeviceZone() {
    return Engine::Current().GetTimeZone();
}

/// The wall clock of a zone at an instant, keeping the milliseconds.
local_time<milliseconds> ToLocal(const engine::TimeZone& zone, int64_t utcMillis) {
    // The zone works in whole seconds, so the milliseconds are split off and added back. At eight
    // hours ahead of UTC, 1,500 ms becomes second 1, then 28,801, then 28,801,500 ms.
    const int64_t seconds = floor<std::chrono::seconds>(milliseconds(utcMillis)).count();
    const int64_t local = zone.ToLocal(seconds);
    return local_time<milliseconds>(milliseconds(local * 1000 + (utcMillis - seconds * 1000)));
}

// The reverse of ToLocal, with the same split: the zone converts the whole seconds and the
// milliseconds are added after it.
int64_t ToUtc(const engine::TimeZone& zone, local_time<milliseconds> reading) {
    const local_seconds whole = floor<std::chrono::seconds>(reading);
    return zone.ToUtc(whole.time_since_epoch().count()) * 1000 + (reading - whole).count();
}

// In milliseconds, and from the device's clock until the server has told its own.
int64_t Now() {
    return Calendar::GetTimeStamp(true);
}

// The whole text must be a number: an empty text, a sign, a space, a trailing letter or a value
// beyond 64 bits gives nothing.
std::optional<uint64_t> ParseStamp(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The caller says whether the value already has two digits; if not, a 0 goes in front, so 7
// becomes "07".
std::string Padded(int64_t value, bool plain) {
    return plain ? std::to_string(value) : Format("0{0}", value);
}

/// Between the units of one duration: a time is read as one, so a line never ends inside it ("6 d 11 h | 53 min").
constexpr std::string_view kBetweenUnits = "\u00A0";

/// A figure and its unit, held together by a no-break space wherever the language puts a space between them, so a line
/// never ends between the two.
std::string CountTime(std::string_view key, int64_t count) {
    // A key without a text gives an empty string, so the unit's place in the duration stays blank.
    const std::optional<std::string> pattern = Localizer::Get(key, false);
    return pattern ? Format(engine::WithNoBreakSpaces(*pattern), count) : std::string();
}

/// A duration's figure and unit from a numbered tip, held together as CountTime holds them.
std::string Numbered(int index, int64_t count) {
    return Format(engine::WithNoBreakSpaces(Tips::GetShowText(index)), count);
}

/// A local reading by a date's text: {0} the year, then the month, the day, the hour and the minute in two digits.
std::string DateIn(std::string_view key, int64_t milliseconds) {
    const DateTime at = Calendar::TimestampToDateTime(milliseconds);
    const year_month_day date(at.Date());
    const hh_mm_ss time(floor<minutes>(at.reading - at.Date()));
    const auto two = [](int64_t value) { return fmt::format("{:02}", value); };
    return Format(Localizer::Get(key), static_cast<int>(date.year()), two(static_cast<unsigned>(date.month())),
                  two(static_cast<unsigned>(date.day())), two(time.hours().count()), two(time.minutes().count()));
}

/// Windows names of zones, as the server states its own, by their names in the zone database.
const engine::TimeZone* FindZone(const std::string& name) {
    static const std::pair<std::string_view, std::string_view> kWindowsNames[] = {
        {"Pacific Standard Time", "America/Los_Angeles"},
        {"China Standard Time", "Asia/Shanghai"},
        {"UTC", "Etc/UTC"},
    };
    // A name that is not in the table is taken as a name of the zone database already.
    std::string database = name;
    for (const auto& [windows, iana] : kWindowsNames)
        if (windows == name) database = iana;
    // Fills the shared zone that PSTTimeZoneInfo hands out. An unknown name may throw in Named,
    // which runs before emplace, so the shared zone is then left as it was.
    return &Calendar::mPSTTimeZoneInfo->emplace(engine::TimeZone::Named(database));
}

}  // namespace

// Gives a form such as "2000-01-02 03:04:05", with the fraction of a second cut off and no regard
// to the kind.
std::string DateTime::ToText() const {
    const local_days day = Date();
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(reading - day));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// --- Clocks ---

int64_t Calendar::GetTimeStamp(bool milliseconds) {
    // Without the manager there is no clock to ask, and 0 stands for no time.
    if (!HasManager()) return 0;
    const uint64_t synced = Manager<Calendar>().mSyncTime_;
    if (synced == 0) return GetLocalTimeStamp(milliseconds);
    // Seconds are cut here and not rounded: 1,999 ms gives 1.
    return static_cast<int64_t>(milliseconds ? synced : synced / 1000);
}

// The device's own clock, whatever the server has said. In seconds it rounds, so 1,500 ms and
// 2,500 ms both give 2.
int64_t Calendar::GetLocalTimeStamp(bool milliseconds) {
    if (!HasManager()) return 0;
    const std::chrono::milliseconds now(Engine::Current().GetClock().UtcMillis());
    // Rounding of durations goes to the even neighbour at a half.
    return milliseconds ? now.count() : round<seconds>(now).count();
}

// --- The device's calendar ---

DateTime Calendar::TimestampToDateTime(int64_t milliseconds) {
    // A negative stamp is read as 0, the start of 1970 in UTC.
    return DateTime{ToLocal(DeviceZone(), std::max<int64_t>(milliseconds, 0)), DateTime::Kind::eLocal};
}

uint64_t Calendar::DateTimeToTimestamp(const DateTime& date) {
    // The offset of the date itself counts, so that noon in summer is noon and not an hour off.
    if (date.kind == DateTime::Kind::eLocal) return static_cast<uint64_t>(ToUtc(DeviceZone(), date.reading));
    // Both other kinds are taken as UTC here; an unspecified reading in the server's zone needs
    // DateTimeToTimestamp2.
    return static_cast<uint64_t>(date.reading.time_since_epoch().count());
}

bool Calendar::IsOneDay(uint64_t first, uint64_t second) {
    // A second stamp of 0 stands for now; IsSameWeek and IsOneMonth keep the same rule.
    const uint64_t other = second != 0 ? second : static_cast<uint64_t>(Now());
    return TimestampToDateTime(static_cast<int64_t>(first)).Date() ==
           TimestampToDateTime(static_cast<int64_t>(other)).Date();
}

// Until the server's time is known the answer is "same day", so a caller that acts on a new day
// holds off instead of trusting the device's clock.
bool Calendar::IsOneDaySafe(uint64_t first, uint64_t second) {
    if (!HasManager() || Manager<Calendar>().mSyncTime_ == 0) return true;
    return IsOneDay(first, second);
}

bool Calendar::IsSameWeek(uint64_t first, uint64_t second) {
    const auto monday = [](uint64_t stamp) {
        const local_days date = TimestampToDateTime(static_cast<int64_t>(stamp)).Date();
        // The difference of two weekdays runs from 0 to 6, so a Sunday goes back six days and the
        // week starts on Monday.
        return date - (weekday(date) - Monday);
    };
    return monday(first) == monday(second != 0 ? second : static_cast<uint64_t>(Now()));
}

bool Calendar::IsOneMonth(uint64_t first, uint64_t second) {
    const auto month = [](uint64_t stamp) {
        const year_month_day date(TimestampToDateTime(static_cast<int64_t>(stamp)).Date());
        // The year is part of the comparison, so the same month of two years does not match.
        return date.year() / date.month();
    };
    return month(first) == month(second != 0 ? second : static_cast<uint64_t>(Now()));
}

// Counts calendar days, with the day itself as 1: from 23:59 to 00:01 of the next day gives 2,
// though only two minutes have passed.
int32_t Calendar::GetSubDay(uint64_t milliseconds) {
    const local_days then = TimestampToDateTime(static_cast<int64_t>(milliseconds)).Date();
    const local_days today = TimestampToDateTime(Now()).Date();
    return static_cast<int32_t>((today - then).count()) + 1;
}

// The current instant comes from Now, but the device's zone decides which day it falls on.
bool Calendar::IsWeekend() {
    const weekday day(TimestampToDateTime(Now()).Date());
    return day == Saturday || day == Sunday;
}

// --- Time left ---

int32_t Calendar::TodayReamaingSeconds() const {
    const uint64_t dayOver = Manager<LoginState>().mDayOverTIme_;
    // The difference is taken in 32 bits, which hold about 24.8 days of milliseconds, ample for
    // what is left of one day. Once the day is over it turns negative.
    return static_cast<int32_t>(static_cast<uint32_t>(dayOver - mSyncTime_)) / 1000;
}

// Takes the end as a stamp in milliseconds. Through Now it also works before the server's time is
// known, unlike the overload above.
int32_t Calendar::TodayReamaingSeconds(int64_t milliseconds) {
    return static_cast<int32_t>((milliseconds - Now()) / 1000);
}

bool Calendar::CheckIsExpired(uint64_t milliseconds) const {
    // An unknown time counts as expired, so nothing limited in time is open before the clock is
    // synced. The end itself is already expired.
    return mSyncTime_ == 0 || mSyncTime_ >= milliseconds;
}

bool Calendar::CheckIsExpired(const std::string& milliseconds) const {
    // A text that is not a number becomes 0, which is expired at any time of the clock.
    return CheckIsExpired(ParseStamp(milliseconds).value_or(0));
}

bool Calendar::GetRemainingDays(uint64_t milliseconds, int32_t& days) const {
    days = 0;
    if (mSyncTime_ == 0) return false;
    // Whole days only: 36 hours left give 1. The unsigned difference is read as signed, so an end
    // more than a day past gives a negative count.
    days = static_cast<int32_t>(static_cast<int64_t>(milliseconds - mSyncTime_) / kMillisPerDay);
    return true;
}

// A placeholder for an unknown time, built like a real duration with 99 in each unit and the same
// space at the end.
void Calendar::NoTimeStr(std::string& text) {
    text = Join(std::vector{CountTime("Text_CountTime_Day", 99), CountTime("Text_CountTime_Hour", 99),
                            CountTime("Text_CountTime_Minute", 99)},
                kBetweenUnits) +
           " ";
}

// Splits the milliseconds by taking the larger units off each count. For 561,180,000 ms the totals
// are 6 days, 155 hours and 9,353 minutes, which leaves 6 days, 155 - 144 = 11 hours and 9,353 -
// 9,300 = 53 minutes. A unit at 0 is left out, so 1 day and 5 minutes show no hours.
bool Calendar::RemainingTimeStr(int64_t diff, std::string& text) {
    const int64_t days = diff / kMillisPerDay;
    const int64_t hours = diff / kMillisPerHour - days * 24;
    const int64_t minutes = diff / kMillisPerMinute - diff / kMillisPerHour * 60;
    std::vector<std::string> parts;
    if (days > 0) parts.push_back(CountTime("Text_CountTime_Day", days));
    if (hours > 0) parts.push_back(CountTime("Text_CountTime_Hour", hours));
    if (minutes > 0) parts.push_back(CountTime("Text_CountTime_Minute", minutes));
    // Seconds appear only when no larger unit does: 59,000 ms reads as 59 seconds, and 0 still
    // gives a text.
    if (parts.empty()) parts.push_back(CountTime("Text_CountTime_Second", diff / 1000));
    text = Join(parts, kBetweenUnits);
    if (days > 0 || hours > 0 || minutes > 0) text += ' ';
    // The result says that the time was known; the callers return false themselves when it was
    // not.
    return true;
}

bool Calendar::GetRemainingTimeStr(uint64_t end, std::string& text) const {
    return GetRemainingTimeStr(mSyncTime_, end, text);
}

bool Calendar::GetRemainingTimeStr(const std::string& end, std::string& text) const {
    // Checked before the text is parsed: without the server's time the caller gets the placeholder
    // and false.
    if (mSyncTime_ == 0) {
        NoTimeStr(text);
        return false;
    }
    // Worked in 32 bits, as the stamps of short offers always were.
    const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(ParseStamp(end).value_or(0) - mSyncTime_));
    return RemainingTimeStr(diff, text);
}

bool Calendar::GetRemainingTimeStr(uint64_t start, uint64_t end, std::string& text) {
    // The start is often the server's clock, passed on by the overload above, so 0 means here too
    // that the time is not known.
    if (start == 0) {
        NoTimeStr(text);
        return false;
    }
    return RemainingTimeStr(static_cast<int64_t>(end - start), text);
}

// --- Durations ---

std::string Calendar::FormatTimeMS(int32_t s) {
    const int32_t minutes = s / 60;
    const int32_t seconds = s - minutes * 60;
    return Padded(minutes, s > 599) + ":" + Padded(seconds, seconds > 9);
}

// Leftover seconds are dropped: 3,725 s gives "01:02". Above 35,999 s the hours reach 10 and need
// no 0 in front.
std::string Calendar::FormatTimeHM(int32_t s) {
    const int32_t hours = s / 3600;
    const int32_t rest = s - hours * 3600;
    return Padded(hours, s > 35999) + ":" + Padded(rest / 60, rest > 599);
}

// The same split with the seconds kept: 3,725 s gives "01:02:05".
std::string Calendar::FormatTimeHMS(int32_t s) {
    const int32_t hours = s / 3600;
    const int32_t rest = s - hours * 3600;
    const int32_t minutes = rest / 60;
    const int32_t seconds = rest - minutes * 60;
    return Padded(hours, s > 35999) + ":" + Padded(minutes, rest > 599) + ":" + Padded(seconds, seconds > 9);
}

// For 93,784 s: 1 day, 26 - 24 = 2 hours, and of the remaining 184 s 3 minutes and 4 seconds, so
// "01:02:03:04". Above 863,999 s the days have two digits.
std::string Calendar::FormatTimeDHMS(int32_t s) {
    const int32_t days = s / 86400;
    const int32_t hours = s / 3600 - days * 24;
    const int32_t rest = s - days * 86400 - hours * 3600;
    const int32_t minutes = rest / 60;
    const int32_t seconds = rest - minutes * 60;
    return Padded(days, s > 863999) + ":" + Padded(hours, hours > 9) + ":" + Padded(minutes, rest > 599) + ":" +
           Padded(seconds, seconds > 9);
}

// Shows at most two neighbouring units and drops the rest. Tip 23 carries days, 24 hours, 25
// minutes and 26 seconds. 90,000 s gives 1 day and 1 hour; 86,460 s gives 1 day alone, as its
// extra minute is below the hour.
std::string Calendar::GetTimeStr(int32_t s) {
    if (s > 86399) {
        const int32_t days = s / 86400;
        const int32_t hours = s / 3600 - days * 24;
        return hours >= 1 ? Numbered(23, days) + std::string(kBetweenUnits) + Numbered(24, hours) : Numbered(23, days);
    }
    const int32_t hours = s / 3600;
    const int32_t rest = s % 3600;
    if (hours >= 1)
        return rest >= 60 ? Numbered(24, hours) + std::string(kBetweenUnits) + Numbered(25, rest / 60)
                          : Numbered(24, hours);
    // Under a minute the seconds stand alone, so 0 still gives a text.
    if (rest < 60) return Numbered(26, rest);
    return rest % 60 >= 1 ? Numbered(25, rest / 60) + std::string(kBetweenUnits) + Numbered(26, rest % 60)
                          : Numbered(25, rest / 60);
}

// Only the largest unit, rounded down: 5,400 s gives 1 hour, and 59 s gives 59 seconds.
std::string Calendar::GetOneTimeStrAuto(int32_t s) {
    if (s > 86399) return Numbered(23, s / 86400);
    if (s / 3600 >= 1) return Numbered(24, s / 3600);
    if (s % 3600 > 59) return Numbered(25, s % 3600 / 60);
    return Numbered(26, s % 60);
}

std::string Calendar::DayText(int64_t milliseconds) {
    return DateIn("Text_Date_Day", milliseconds);
}

// A fixed form with the year first, which does not go through the language's texts as the other
// dates do.
std::string Calendar::MailDayText(int64_t milliseconds) {
    const year_month_day day(TimestampToDateTime(milliseconds).Date());
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

std::string Calendar::DateText(int64_t milliseconds) {
    return DateIn("Text_Date_Full", milliseconds);
}

std::string Calendar::DateTimeText(int64_t milliseconds) {
    return DateIn("Text_Date_Time", milliseconds);
}

// Both ends come as finished texts; the language's pattern only sets them in order.
std::string Calendar::PeriodText(const std::string& from, const std::string& to) {
    return Format(Localizer::Get("Text_Date_Period"), from, to);
}

namespace {

std::string WithDecimalMark(std::string text) {
    const std::string mark = Localizer::Get("Text_DecimalMark");
    // Only the first point is replaced, and a language without a mark of its own keeps the point.
    if (const size_t point = text.find('.'); point != std::string::npos && !mark.empty()) text.replace(point, 1, mark);
    return text;
}

}  // namespace

std::string Calendar::FigureText(float value) {
    return WithDecimalMark(ToText(value));
}

std::string Calendar::FigureText(float value, int decimals) {
    // "F" and a number ask for that many decimals: 2 makes "F2", and 1.5 then reads "1.50" before
    // the mark is set.
    return WithDecimalMark(ToText(value, "F" + std::to_string(decimals)));
}

std::string Calendar::InThousands(int64_t count) {
    constexpr int64_t kThousand = 1000, kTenth = 100;
    // The tenth is cut, not rounded: 12,345 gives 3 and so "12.3K", while 12,050 gives 0 and so
    // "12K".
    const int64_t tenths = count % kThousand / kTenth;
    if (tenths == 0) return Format("{0}K", count / kThousand);
    return Format("{0}.{1}K", count / kThousand, tenths);
}

std::string Calendar::GroupedDigits(std::string_view digits) {
    constexpr ptrdiff_t kGroup = 3;
    std::string text(digits);
    const ptrdiff_t first = text.starts_with('-') ? 1 : 0;
    // Goes from the right, so an insertion does not move the places still to come: "1234567"
    // becomes "1234,567", then "1,234,567". Stopping at the sign keeps "-123456" from becoming
    // "-,123,456".
    for (ptrdiff_t at = std::ssize(text) - kGroup; at > first; at -= kGroup) text.insert(static_cast<size_t>(at), ",");
    return text;
}

// --- The server's calendar ---

const engine::TimeZone* Calendar::PSTTimeZoneInfo() {
    // A reference to the shared zone, so what FindZone puts there is seen below without asking
    // again.
    const std::optional<engine::TimeZone>& zone = *mPSTTimeZoneInfo;
    if (!zone && !*mTzIsChecked) {
        try {
            FindZone(ServerTimezone);
        } catch (const std::exception& error) {
            // A zone that cannot be found is no error for the callers: they get nullptr and use
            // ServerTimeOffset.
            Log::Warning("jx****** PSTTimeZoneInfo Error {}: {}", *ServerTimezone, error.what());
        }
        Log::Warning("jx****** CurrentServer TimezoneInfo {}", zone ? zone->Name() : std::string("None"));
        // Set after a failure too, so a bad name is not looked up and logged on each call.
        // ServerTimezone therefore has to be known before the first call.
        mTzIsChecked = true;
    }
    return zone ? &*zone : nullptr;
}

DateTime Calendar::TimestampToDateTime2(int64_t milliseconds) {
    const int64_t stamp = std::max<int64_t>(milliseconds, 0);
    if (const engine::TimeZone* zone = PSTTimeZoneInfo())
        return DateTime{ToLocal(*zone, stamp), DateTime::Kind::eUnspecified};
    // The fallback is a fixed number of hours with no summer time: with an offset of 8, stamp 0
    // reads 08:00. The unspecified kind is what makes DateTimeToTimestamp2 take the same way back.
    return DateTime{local_time<std::chrono::milliseconds>(std::chrono::milliseconds(stamp) + hours(*ServerTimeOffset)),
                    DateTime::Kind::eUnspecified};
}

// The kind picks the zone: a local reading goes by the device, a UTC one is the stamp already, and
// an unspecified one goes by the server.
uint64_t Calendar::DateTimeToTimestamp2(const DateTime& date) {
    if (date.kind == DateTime::Kind::eLocal) return DateTimeToTimestamp(date);
    const int64_t reading = date.reading.time_since_epoch().count();
    if (date.kind == DateTime::Kind::eUtc) return static_cast<uint64_t>(reading);
    if (const engine::TimeZone* zone = PSTTimeZoneInfo()) return static_cast<uint64_t>(ToUtc(*zone, date.reading));
    // Undoes the fixed offset: 08:00 is 28,800,000 ms, less 8 hours gives 0 again.
    return static_cast<uint64_t>(reading - *ServerTimeOffset * kMillisPerHour);
}

// Whatever kind the date has, its reading is taken as the device's wall clock, so a date read in
// the server's zone gives the instant at which this device shows the same figures.
uint64_t Calendar::DateTimeToTimestamp3(const DateTime& date) {
    return DateTimeToTimestamp(DateTime{date.reading, DateTime::Kind::eLocal});
}

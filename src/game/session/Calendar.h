#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "game/Facets.h"

#include "engine/core/base/Clock.h"

/// A calendar reading down to the millisecond, and whose clock it is.
struct DateTime {
    enum class Kind { eLocal, eUtc, eUnspecified };

    std::chrono::local_time<std::chrono::milliseconds> reading{};
    Kind kind = Kind::eUnspecified;

    std::chrono::local_days Date() const { return std::chrono::floor<std::chrono::days>(reading); }
    /// "2026-03-02 12:00:00", for the logs.
    std::string ToText() const;
    /// Subtracting compares the readings, whatever their kinds.
    std::chrono::milliseconds operator-(const DateTime& other) const { return reading - other.reading; }
};

/// A facet of GameManager: the date and time, by the server's clock once that is known.
///
/// Time stamps are milliseconds since 1970 in UTC. The local calendar is the device's zone; the server keeps Pacific
/// time, or a fixed offset when the zone cannot be found.
class Calendar {
public:
    /// Milliseconds or seconds since 1970 in UTC; 0 while the game is shutting down. Before the server's time is known
    /// seconds are rounded (a half to even), after it they are cut.
    static int64_t GetTimeStamp(bool milliseconds);
    /// The device's own clock, whatever the server says.
    static int64_t GetLocalTimeStamp(bool milliseconds);
    bool NetTimeValid() const { return mSyncTime_ != 0; }

    // The device's calendar.
    static DateTime TimestampToDateTime(int64_t milliseconds);
    /// The instant of a date; a date of no stated zone is taken as UTC.
    static uint64_t DateTimeToTimestamp(const DateTime& date);
    /// 0 for the second stamp means now.
    static bool IsOneDay(uint64_t first, uint64_t second = 0);
    /// Always true until the server's time is known, so that no day seems to change before.
    static bool IsOneDaySafe(uint64_t first, uint64_t second = 0);
    /// Whether two stamps lie in one local week from Monday to Sunday.
    static bool IsSameWeek(uint64_t first, uint64_t second = 0);
    static bool IsOneMonth(uint64_t first, uint64_t second = 0);
    /// 1 for a stamp of today, 2 for yesterday's.
    static int32_t GetSubDay(uint64_t milliseconds);
    static bool IsWeekend();

    // Time left.
    /// Seconds to the end of the server's day.
    int32_t TodayReamaingSeconds() const;
    /// Seconds from now to the stamp; negative once it has passed.
    static int32_t TodayReamaingSeconds(int64_t milliseconds);
    /// Also while the server's time is unknown.
    bool CheckIsExpired(uint64_t milliseconds) const;
    bool CheckIsExpired(const std::string& milliseconds) const;
    /// False, with no days, while the server's time is unknown.
    bool GetRemainingDays(uint64_t milliseconds, int32_t& days) const;
    /// "1 d 5 min ", by the texts "Text_CountTime_*"; false, with 99 of each, while the server's time is unknown.
    bool GetRemainingTimeStr(uint64_t end, std::string& text) const;
    /// The same for a stamp written out, in 32 bits: for times under about 24.8 days.
    bool GetRemainingTimeStr(const std::string& end, std::string& text) const;
    /// From a given start; false, with 99 of each, for a start of 0.
    static bool GetRemainingTimeStr(uint64_t start, uint64_t end, std::string& text);

    // Durations in seconds, as digits: "01:05", "01:02:05".
    static std::string FormatTimeMS(int32_t seconds);
    static std::string FormatTimeHM(int32_t seconds);
    static std::string FormatTimeHMS(int32_t seconds);
    static std::string FormatTimeDHMS(int32_t seconds);
    // And in words, by the numbered texts 23 to 26: at most two units, or only the largest.
    static std::string GetTimeStr(int32_t seconds);
    static std::string GetTimeStrAuto(int32_t seconds) { return GetTimeStr(seconds); }
    static std::string GetOneTimeStrAuto(int32_t seconds);

    // Dates of the device's calendar in the language's own form, by the texts "Text_Date_*".
    /// The day and the month: "03/14" in English, the month first as the game has always written it, "14.03." in
    /// German, "14/03" in Arabic, "03/14" in Japanese.
    static std::string DayText(int64_t milliseconds);
    /// With the year: "03/14/2026".
    static std::string DateText(int64_t milliseconds);
    /// With the year and the time of day: "03/14/2026 09:05".
    static std::string DateTimeText(int64_t milliseconds);
    /// A mail's day: the year, the month and the day in every language ("2026-03-14"), which no reader takes for
    /// another, beside mails from every country.
    static std::string MailDayText(int64_t milliseconds);
    /// From one of those dates to another, by the text "Text_Date_Period": "03/14 – 03/21" in English, and in Arabic
    /// with words that a reader from the right meets the first date by.
    static std::string PeriodText(const std::string& from, const std::string& to);
    /// A figure with a fraction, its mark the language's, by the text "Text_DecimalMark": "2.5" in English, "2,5" in
    /// German.
    static std::string FigureText(float value);
    /// The same with a set count of decimals, as a share of a boss's health: "99.50" in English, "99,50" in German.
    static std::string FigureText(float value, int decimals);
    /// A whole figure's digits with a comma between their thousands, "12,345", in every language: the short form of
    /// large numbers is written one way wherever it stands.
    static std::string GroupedDigits(std::string_view digits);
    /// A count in thousands, to a tenth (cut, not rounded) when that is not nought: "20K", "1.5K", in every language.
    static std::string InThousands(int64_t count);

    // The server's calendar.
    /// Looked up once a run; nothing when the zone is unknown, and then the fixed offset holds.
    static const engine::TimeZone* PSTTimeZoneInfo();
    static DateTime TimestampToDateTime2(int64_t milliseconds);
    static DateTime TimestampToDateTime3(int64_t milliseconds) { return TimestampToDateTime2(milliseconds); }
    /// A date of no stated zone is read as the server's wall clock.
    static uint64_t DateTimeToTimestamp2(const DateTime& date);
    /// The reading taken as the device's wall clock.
    static uint64_t DateTimeToTimestamp3(const DateTime& date);
    /// Moves a stamp so that the device's clock shows then what the server's clock shows at the stamp.
    static uint64_t TimestampToLocalTimestamp(uint64_t milliseconds) {
        return DateTimeToTimestamp3(TimestampToDateTime3(static_cast<int64_t>(milliseconds)));
    }

    static inline PerRun<std::string> ServerTimezone{"Pacific Standard Time"};
    /// Hours east of UTC, without daylight saving.
    static inline PerRun<int32_t> ServerTimeOffset{-7};
    static inline PerRun<std::optional<engine::TimeZone>> mPSTTimeZoneInfo;
    static inline PerRun<bool> mTzIsChecked;

    /// The server's time in milliseconds; 0 until it is known.
    uint64_t mSyncTime_ = 0;

private:
    static bool RemainingTimeStr(int64_t diff, std::string& text);
    static void NoTimeStr(std::string& text);
};

/*
 * Checks the game's clock and calendar and the texts they write: time stamps, day, week and month
 * comparisons, the server's time zone, durations, counts and dates. Manager<Calendar>().mSyncTime_
 * holds the server's time in milliseconds, and while it is 0 some answers differ from those given
 * once it is set. The texts follow the language chosen last with UseLanguage, so it has to be
 * called before the text is asked for. The cases that change the language end with English chosen,
 * or leave it as their last round set it.
 */
#include <doctest/doctest.h>

#include <string>
#include <string_view>
#include <utility>

#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/sync/LoginState.h"
#include "game/sync/Tips.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr int64_t kDay = 86'400'000;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kMinute = 60'000;
/// Monday 2 March 2026, 12:00 UTC, the test's start; the test's zone is UTC.
constexpr int64_t kMonday = 1'772'452'800'000;

// Marks the time as UTC, to check that such a DateTime turns into the same stamp as one made by
// the calendar itself.
DateTime Utc(int64_t millis) {
    return DateTime{std::chrono::local_time<std::chrono::milliseconds>(std::chrono::milliseconds(millis)),
                    DateTime::Kind::eUtc};
}

}  // namespace

TEST_CASE("the clock rounds the device's seconds and cuts the server's") {
    NewPlayer game;
    game.Clock().Advance(std::chrono::milliseconds(500));
    // Half a second rounds to the even neighbour: 1772452800.5 goes down.
    CHECK(Calendar::GetTimeStamp(false) == kMonday / 1000);
    game.Clock().Advance(std::chrono::milliseconds(1000));
    // The device's clock is now at 1772452801.5, and the even neighbour is 1772452802, two above
    // the start.
    CHECK(Calendar::GetTimeStamp(false) == kMonday / 1000 + 2);
    Manager<Calendar>().mSyncTime_ = kMonday + 1999;
    // Once the server's time is set it is the one answered, and its 1.999 seconds are cut to 1
    // rather than rounded to 2.
    CHECK(Calendar::GetTimeStamp(false) == kMonday / 1000 + 1);
    CHECK(Calendar::GetTimeStamp(true) == kMonday + 1999);
    // The local stamp still follows the device, which has been moved on by 1500 ms in all.
    CHECK(Calendar::GetLocalTimeStamp(true) == kMonday + 1500);
}

TEST_CASE("the local calendar answers days, weeks and months") {
    NewPlayer game;
    // Before the server's time is known the safe form says yes even to days far apart; with it
    // set, one day's difference is told.
    CHECK(Calendar::IsOneDaySafe(kMonday, kMonday + 3 * kDay));
    Manager<Calendar>().mSyncTime_ = kMonday;
    CHECK_FALSE(Calendar::IsOneDaySafe(kMonday, kMonday + kDay));
    // A second time of 0 stands for now. Twelve hours before noon is midnight and still today, and
    // one millisecond earlier is Sunday.
    CHECK(Calendar::IsOneDay(kMonday - 12 * kHour, 0));
    CHECK_FALSE(Calendar::IsOneDay(kMonday - 12 * kHour - 1, 0));

    const int64_t sunday = kMonday - kDay;
    // Weeks begin on Monday: the Sunday before belongs to another week, while the Sunday six days
    // later belongs to this one.
    CHECK_FALSE(Calendar::IsSameWeek(sunday, kMonday));
    CHECK(Calendar::IsSameWeek(kMonday, kMonday + 6 * kDay));
    CHECK(Calendar::IsOneMonth(kMonday, kMonday + 20 * kDay));
    // Two days before 2 March is 28 February.
    CHECK_FALSE(Calendar::IsOneMonth(kMonday, kMonday - 2 * kDay));

    // Days are counted with today as the first, so an hour ago gives 1 and yesterday gives 2.
    CHECK(Calendar::GetSubDay(kMonday - 3'600'000) == 1);
    CHECK(Calendar::GetSubDay(kMonday - kDay) == 2);

    CHECK(Calendar::TimestampToDateTime(kMonday).ToText() == "2026-03-02 12:00:00");
    // A time before 1970 is held at the epoch.
    CHECK(Calendar::TimestampToDateTime(-5).ToText() == "1970-01-01 00:00:00");
    // The seven milliseconds must survive the way there and back.
    CHECK(Calendar::DateTimeToTimestamp(Calendar::TimestampToDateTime(kMonday + 7)) == kMonday + 7);
    CHECK(Calendar::DateTimeToTimestamp(Utc(kMonday)) == kMonday);
}

TEST_CASE("the server's calendar keeps Pacific time") {
    NewPlayer game;
    // Noon UTC in March 2026, after the change to summer time, is five in the morning in the server's zone.
    CHECK(Calendar::TimestampToDateTime2(kMonday + 7 * kDay).ToText() == "2026-03-09 05:00:00");
    // A week earlier winter time still holds, so noon UTC is eight hours ahead and not seven.
    CHECK(Calendar::TimestampToDateTime2(kMonday).ToText() == "2026-03-02 04:00:00");
    CHECK(Calendar::DateTimeToTimestamp2(Calendar::TimestampToDateTime2(kMonday)) == kMonday);
    // In a UTC device that is where the local clock shows the same.
    CHECK(Calendar::TimestampToLocalTimestamp(kMonday) == kMonday - 8 * kHour);
}

TEST_CASE("the server's zone is looked up once, and an unknown one leaves the fixed offset") {
    NewPlayer game;
    Calendar::ServerTimezone = "Nowhere Standard Time";
    CHECK(Calendar::PSTTimeZoneInfo() == nullptr);
    CHECK(*Calendar::mTzIsChecked);
    // Without a zone the offset is seven hours all year, so this winter day reads 05:00 where the
    // zone itself gives 04:00.
    CHECK(Calendar::TimestampToDateTime2(kMonday).ToText() == "2026-03-02 05:00:00");
    Calendar::ServerTimezone = "Pacific Standard Time";
    // The failed lookup is remembered as well: putting the right name back does not lead to a
    // second try.
    CHECK(Calendar::PSTTimeZoneInfo() == nullptr);
}

TEST_CASE("durations are written in digits") {
    struct Case {
        int32_t seconds;
        std::string ms, hm, hms, dhms;
    };
    // The largest unit of each form takes up what lies above it: 90061 seconds are 1501 minutes,
    // 25 hours, or one day, one hour, one minute and one second. Hours and minutes alone drop the
    // seconds, so 65 reads 00:01.
    const Case cases[] = {
        {65, "01:05", "00:01", "00:01:05", "00:00:01:05"},
        {3725, "62:05", "01:02", "01:02:05", "00:01:02:05"},
        {6000, "100:00", "01:40", "01:40:00", "00:01:40:00"},
        {40000, "666:40", "11:06", "11:06:40", "00:11:06:40"},
        {90061, "1501:01", "25:01", "25:01:01", "01:01:01:01"},
        {864000, "14400:00", "240:00", "240:00:00", "10:00:00:00"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.seconds);
        CHECK(Calendar::FormatTimeMS(c.seconds) == c.ms);
        CHECK(Calendar::FormatTimeHM(c.seconds) == c.hm);
        CHECK(Calendar::FormatTimeHMS(c.seconds) == c.hms);
        CHECK(Calendar::FormatTimeDHMS(c.seconds) == c.dhms);
    }
}

TEST_CASE("the time left is written in words, and as 99 of each before the server's time") {
    NewPlayer game;
    auto& calendar = Manager<Calendar>();
    std::string text;
    // With no server time the call answers false but still fills in the text, so a caller that
    // ignores the answer has something to show.
    CHECK_FALSE(calendar.GetRemainingTimeStr(kMonday, text));
    CHECK(text == "99\u00A0d\u00A099\u00A0h\u00A099\u00A0min ");
    // Even a time far ahead counts as expired while the server's is unknown.
    CHECK(calendar.CheckIsExpired(kMonday * 2));

    calendar.mSyncTime_ = kMonday;
    // Units at zero are left out, and seconds show up only when there is nothing larger: a day, an
    // hour and 59.999 seconds read as a day and an hour. Texts in days, hours or minutes end in a
    // space, the one in seconds does not.
    const std::pair<int64_t, std::string> cases[] = {
        {3'600'000, "1\u00A0h "},
        {45'000, "45\u00A0s"},
        {kDay + 5 * kMinute, "1\u00A0d\u00A05\u00A0min "},
        {kDay + 3'600'000 + 59'999, "1\u00A0d\u00A01\u00A0h "},
    };
    for (const auto& [left, expected] : cases) {
        CHECK(calendar.GetRemainingTimeStr(kMonday + left, text));
        CHECK(text == expected);
        // The form that takes the time as digits in a string must give the same text.
        CHECK(calendar.GetRemainingTimeStr(std::to_string(kMonday + left), text));
        CHECK(text == expected);
    }
    int32_t days = 0;
    // One millisecond short of three days counts as two, since days are cut to whole ones.
    CHECK(calendar.GetRemainingDays(kMonday + 3 * kDay - 1, days));
    CHECK(days == 2);
    CHECK_FALSE(calendar.CheckIsExpired(kMonday + 1));
    // The very moment of the end counts as expired, and one millisecond before it does not.
    CHECK(calendar.CheckIsExpired(std::to_string(kMonday)));
    Manager<LoginState>().mDayOverTIme_ = kMonday + 90'500;
    // 90.5 seconds are left of the day, and the half is cut off.
    CHECK(calendar.TodayReamaingSeconds() == 90);
}

TEST_CASE("a duration reads in one form in every language, whichever of the calendar's texts writes it") {
    NewPlayer game;
    auto& calendar = Manager<Calendar>();
    calendar.mSyncTime_ = kMonday;
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        for (const int64_t left : {kDay + kHour, kDay, 23 * kHour + kMinute, kHour, int64_t{45'000}}) {
            CAPTURE(left);
            std::string remaining;
            calendar.GetRemainingTimeStr(kMonday + left, remaining);
            // The remaining time may end in a space that GetTimeStr does not write, so it is taken
            // off before the two are compared.
            if (remaining.ends_with(' ')) remaining.pop_back();
            CHECK(remaining == Calendar::GetTimeStr(static_cast<int32_t>(left / 1000)));
        }
        // The five odd seconds leave no trace beside two whole days.
        CHECK(Calendar::GetOneTimeStrAuto(2 * 86'400 + 5) == Calendar::GetTimeStr(2 * 86'400));
    }
    // Each language writes its units in its own short forms, held to their figures and to each other by no-break
    // spaces: a line never ends inside a time.
    const std::pair<std::string, std::string_view> shortForms[] = {{"DE", "1\u00A0Tg.\u00A01\u00A0Std."},
                                                                   {"RU", "1\u00A0д\u00A01\u00A0ч"},
                                                                   {"FR", "1\u00A0j\u00A01\u00A0h"},
                                                                   {"English", "1\u00A0d\u00A01\u00A0h"}};
    // 90000 seconds are 25 hours, one day and one hour. English stands last in the list, so the
    // loop leaves it chosen for whatever runs next.
    for (const auto& [language, expected] : shortForms) {
        CAPTURE(language);
        UseLanguage(language);
        CHECK(Calendar::GetTimeStr(90'000) == expected);
    }
}

TEST_CASE("a figure with a fraction is written with the language's decimal mark") {
    NewPlayer game;
    const std::pair<std::string, std::string_view> cases[] = {
        {"English", "8.5"}, {"DE", "8,5"}, {"RU", "8,5"}, {"FR", "8,5"}, {"Chinese", "8.5"}};
    for (const auto& [language, expected] : cases) {
        CAPTURE(language);
        UseLanguage(language);
        CHECK(Calendar::FigureText(8.5f) == expected);
        // A whole figure gets no decimal mark at all.
        CHECK(Calendar::FigureText(12.f) == "12");
        // The mark is the second character of the expected text. Both marks in use take one byte,
        // so one is enough to cut out.
        const std::string mark(expected.substr(1, 1));
        // Asked for two places, the figure is filled up with a zero.
        CHECK(Calendar::FigureText(99.5f, 2) == "99" + mark + "50");
        CHECK(Calendar::InThousands(1500) == "1.5K");
        // 20050 is 20.05 thousand, and a fraction that small disappears from the short form, whose
        // point is the same in all these languages.
        CHECK(Calendar::InThousands(20'050) == "20K");
    }
    UseLanguage("English");
}

TEST_CASE("a count is written in its language's one form, and the fixed short forms stay as they are") {
    NewPlayer game;
    struct Case {
        std::string language;
        int64_t count;
        std::string_view expected;
    };
    // Spanish leaves four figures unmarked and groups from five: 4420, but 12.400. French parts
    // the groups with a narrow no-break space and Russian with a common one. The escapes take
    // exactly four hex digits, so the 400 behind them is plain text.
    const Case cases[] = {
        {"English", 999, "999"},         {"English", 4420, "4,420"},
        {"English", 12'400, "12,400"},   {"English", 1'234'567, "1,234,567"},
        {"English", -20'000, "-20,000"}, {"JA", 215'000, "215,000"},
        {"AR", 12'400, "12,400"},        {"DE", 4420, "4.420"},
        {"DE", 1'234'567, "1.234.567"},  {"FR", 12'400, "12\u202f400"},
        {"RU", 12'400, "12\u00a0400"},   {"ES", 4420, "4420"},
        {"ES", 12'400, "12.400"},        {"TR", 20'000, "20.000"},
        {"Chinese", 20'000, "20,000"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.language);
        CAPTURE(c.count);
        UseLanguage(c.language);
        CHECK(Counts::CountText(c.count) == c.expected);
        // The tile's form is the same text with an x in front, so the grouping has to agree in
        // both.
        CHECK(Counts::TileCountText(c.count) == "x" + std::string(c.expected));
        // The short forms keep their own marks in every language.
        CHECK(Calendar::GroupedDigits("1235") == "1,235");
        CHECK(Calendar::InThousands(215'000) == "215K");
    }
    UseLanguage("English");
}

TEST_CASE("a stat's gain at the next level stands apart from its value, its count in the language's form") {
    NewPlayer game;
    // The stat's text is handed in ready and comes back unchanged at the front; only the gain is
    // grouped for the language, as German's 1.400 shows. Japanese and Chinese put the gain in wide
    // brackets with no space before them, Korean in common brackets after a space.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"English", "Attack 120 +1,400 at the next level"},
        {"JA", "Attack 120（次のレベルで+1,400）"},
        {"Chinese", "Attack 120（下一级 +1,400）"},
        {"TW", "Attack 120（下一級 +1,400）"},
        {"KO", "Attack 120 (다음 레벨 +1,400)"},
        {"AR", "Attack 120 +1,400 في المستوى التالي"},
        {"DE", "Attack 120 +1.400 auf der nächsten Stufe"},
    };
    for (const auto& [language, expected] : cases) {
        CAPTURE(language);
        UseLanguage(std::string(language));
        CHECK(Tips::WithNextLevelGain("Attack 120", 1400) == expected);
    }
    UseLanguage("English");
}

TEST_CASE("a date reads in the language's own order, and a mail's day in one form for all") {
    NewPlayer game;
    constexpr int64_t kMorning = kMonday - 3 * kHour + 5 * kMinute;  // 09:05 on 2 March 2026, in the test's zone
    struct Case {
        std::string language;
        std::string day, date, dateAndTime;
    };
    // Day 2 and month 3 differ, so a swapped order would show: English puts the month first,
    // French the day. German's short day ends in a point that its full date does not have there.
    const Case cases[] = {
        // English keeps the game's own month-first form; Arabic holds a date and its time together, so that they read
        // as one figure from the right.
        {"English", "03/02", "03/02/2026", "03/02/2026 09:05"}, {"DE", "02.03.", "02.03.2026", "02.03.2026 09:05"},
        {"RU", "02.03", "02.03.2026", "02.03.2026 09:05"},      {"FR", "02/03", "02/03/2026", "02/03/2026 09:05"},
        {"AR", "02/03", "02/03/2026", "02/03/2026\u00A009:05"}, {"Chinese", "03/02", "2026/03/02", "2026/03/02 09:05"},
        {"JA", "03/02", "2026/03/02", "2026/03/02 09:05"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.language);
        UseLanguage(c.language);
        CHECK(Calendar::DayText(kMorning) == c.day);
        CHECK(Calendar::DateText(kMorning) == c.date);
        CHECK(Calendar::DateTimeText(kMorning) == c.dateAndTime);
        // A mail's day, beside mails from every country, is one form in every language.
        CHECK(Calendar::MailDayText(kMorning) == "2026-03-02");
    }
    // The loop ends in Japanese, so English is chosen again for the tests that follow.
    UseLanguage("English");
}

/*
 * Checks how calendar text becomes timed event runs, first with short made-up calendars and then
 * with the one in the built-in assets. Text is parsed into rows, and the calendar is asked about a
 * moment, which carries the time and a player's registration: what runs then, what comes next,
 * what falls between two times, and which version a data set has. The clock is never read; each
 * test passes its own milliseconds, so results repeat exactly. Runs are half-open, with the start
 * inside and the end outside, which is why many checks come in pairs one millisecond apart. Tests
 * of the built-in calendar tie its content to server constants and the store's table, so an edit
 * there can fail here.
 */
#include <doctest/doctest.h>

#include <chrono>
#include <functional>
#include <set>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/GameTables.h"
#include "backend/handlers/ActivityRules.h"
#include "engine/core/data/Xml.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/PayId.h"

using backend::Calendar;
using backend::CalendarMoment;
using backend::EventRun;
namespace events = backend::events;

namespace {

// Lengths are in milliseconds, the unit in which the calendar takes moments and gives run bounds;
// a kind's record may carry seconds instead, so comparisons with those divide by 1000.
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;
// The zero from which repeating rows count their periods. It begins a Monday, so an offset such as
// 4d in a weekly row means Friday 00:00 UTC.
constexpr int64_t kEpoch = Calendar::kEpochMillis;

// Text parsed this way has no file of its own, and its faults are reported under the name
// test.calendar, which the refusal cases below search for.
std::shared_ptr<Calendar> Text(std::string_view text) {
    return Calendar::FromText(text);
}

// A registration of 0 stands for no player, so rows counted from registration give no run for such
// a moment.
CalendarMoment At(int64_t millis, int64_t registered = 0) {
    return {.nowMillis = millis, .registeredMillis = registered};
}

/// 00:00 UTC of that date, in Unix ms.
int64_t Date(int year, unsigned month, unsigned day) {
    // Going through sys_days gives a count of whole days since 1970 with leap days already in it,
    // so one multiplication by kDay is enough: 2 January 1970 is 1 * 86,400,000.
    const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return int64_t{date.time_since_epoch().count()} * kDay;
}

}  // namespace

TEST_CASE("a row runs at its place in each period, for its length, with its times in its kind's units") {
    const auto calendar = Text(
        "event Chest lucky_chest every 7d at 2d for 1d12h\n"
        "  versionId: 4\n"
        "event Lotto epic_lotto every 7d at 1d for 1d\n"
        "  EpicLottoId: 9\n");
    // Two days into the fourth week: the row's offset of 2d is added to the start of the period,
    // not to the end of the run before.
    const int64_t start = kEpoch + 3 * kWeek + 2 * kDay;
    CHECK(calendar->Running(events::kLuckyChest, At(start - 1)).empty());
    const std::vector<EventRun> runs = calendar->Running(events::kLuckyChest, At(start));
    REQUIRE(runs.size() == 1);
    CHECK(runs[0].startMillis == start);
    CHECK(runs[0].endMillis == start + 36 * kHour);
    // The lucky chest's record is in Unix seconds, the lottery's in ms.
    const auto& chest = runs[0].Record<LuckyChestConfig30>();
    CHECK(chest.starttime() == start / 1000);
    CHECK(chest.endtime() == (start + 36 * kHour) / 1000);
    // Its version names the run: the hours from the epoch to its start, from 1.
    CHECK(chest.versionid() == (start - kEpoch) / kHour + 1);
    CHECK(calendar->Running(events::kLuckyChest, At(start + 36 * kHour - 1)).size() == 1);
    CHECK(calendar->Running(events::kLuckyChest, At(start + 36 * kHour)).empty());
    // The next week's run is another, with an id of its own that every ask agrees on.
    const auto next = calendar->Next(events::kLuckyChest, At(start));
    REQUIRE(next);
    CHECK(next->startMillis == start + 7 * kDay);
    // Clients and stored progress can tell two weeks' runs apart by this id alone, so it has to
    // differ between runs and must not depend on the moment of asking, as the check after it
    // shows.
    CHECK(next->Id() != runs[0].Id());
    CHECK(calendar->Running(events::kLuckyChest, At(start + kHour))[0].Id() == runs[0].Id());

    const auto lotto = calendar->Running(events::kEpicLotto, At(kEpoch + kDay));
    REQUIRE(lotto.size() == 1);
    CHECK(lotto[0].Record<EpicLotto>().starttime() == static_cast<uint64_t>(kEpoch + kDay));
    // Each run is told from the next by its start, whatever the row says.
    CHECK(lotto[0].Record<EpicLotto>().epiclottoid() == lotto[0].Record<EpicLotto>().starttime());
    // Before the epoch nothing has begun to rotate yet but the runs that reach back.
    CHECK(calendar->Running(events::kEpicLotto, At(kEpoch - 6 * kDay)).size() == 1);
}

// Yearly rows follow calendar dates and not a fixed number of days, since a period of 365 days
// would drift by a day at each 29 February. The years tried include the leap years 2024 and 2028.
TEST_CASE("a row of every year runs from its date in each year, leap or not, for its length") {
    const auto calendar = Text(
        "event Winter christmas every year at 12-18 for 14d\n"
        "event Lanterns spring_festival at 03-01 every year for 2d\n");
    for (const int year : {2024, 2025, 2026, 2028}) {
        CAPTURE(year);
        const int64_t start = Date(year, 12, 18);
        CHECK(calendar->Running(events::kChristmas, At(start - 1)).empty());
        // Thirteen days in is 31 December, the last day of a 14-day run from the 18th, so the run
        // has to be found from a start in the same year while its end lies in the next.
        const auto runs = calendar->Running(events::kChristmas, At(start + 13 * kDay));
        REQUIRE(runs.size() == 1);
        CHECK(runs[0].startMillis == start);
        CHECK(runs[0].endMillis == Date(year + 1, 1, 1));
        CHECK(runs[0].Record<Christmas>().starttime() == static_cast<uint64_t>(start));
        CHECK(runs[0].Record<Christmas>().id() == static_cast<uint64_t>(start));
        // Over at the midnight that ends New Year's Eve.
        CHECK(calendar->Running(events::kChristmas, At(Date(year + 1, 1, 1))).empty());
        // After 28 February, whether the year has a 29th or not.
        CHECK(calendar->Running(events::kSpringFestival, At(Date(year, 3, 1)))[0].startMillis == Date(year, 3, 1));
    }
    // Out of its season the next run is the coming year's.
    const auto next = calendar->Next(events::kChristmas, At(Date(2026, 3, 2)));
    REQUIRE(next);
    CHECK(next->startMillis == Date(2026, 12, 18));
    // A run already under way is not the next one: asked on 20 December 2026, the answer skips the
    // run of the 18th and gives 2027.
    CHECK(calendar->Next(events::kChristmas, At(Date(2026, 12, 20)))->startMillis == Date(2027, 12, 18));
    // The range takes runs that overlap it, not just those that start in it. The run of December
    // 2023 began before the range but lasts until 1 January 2024, so it counts, and the starts are
    // those of 2023 to 2026.
    const auto between = calendar->RunsBetween(events::kChristmas, Date(2023, 12, 31), Date(2027, 1, 1));
    REQUIRE(between.size() == 4);
    CHECK(between[0].startMillis == Date(2023, 12, 18));
    CHECK(between[3].startMillis == Date(2026, 12, 18));
    // Started now out of season, it runs as any other row does, and its season comes as ever.
    calendar->StartNow("Winter", Date(2026, 3, 2));
    CHECK(calendar->Running(events::kChristmas, At(Date(2026, 3, 3))).size() == 1);
    CHECK(calendar->Running(events::kChristmas, At(Date(2026, 12, 19)))[0].startMillis == Date(2026, 12, 18));
}

TEST_CASE("a row counted from registration runs once for each player, from their own start") {
    const auto calendar = Text(
        "event Welcome new_player_total_pay at 0d for 72h from registration\n"
        "  TotalPayId: 7\n");
    // An odd hour on an arbitrary day, so that a run wrongly aligned to midnight or to the week
    // would not pass.
    const int64_t registered = kEpoch + 100 * kDay + 5 * kHour;
    CHECK(calendar->Running(events::kNewPlayerTotalPay, At(registered - 1, registered)).empty());
    const auto runs = calendar->Running(events::kNewPlayerTotalPay, At(registered + 71 * kHour, registered));
    REQUIRE(runs.size() == 1);
    // The 72 hours of the row in milliseconds: 72 * 3,600,000.
    CHECK(runs[0].endMillis - runs[0].startMillis == 259'200'000);
    CHECK(calendar->Running(events::kNewPlayerTotalPay, At(registered + 72 * kHour, registered)).empty());
    // With no player there is no registration to count from.
    CHECK(calendar->Running(events::kNewPlayerTotalPay, At(registered)).empty());
}

TEST_CASE("an event started now runs from now for its length in place of its rotation, and ends") {
    const auto calendar = Text(
        "event Chest lucky_chest every 7d at 4d for 3d\n"
        "  versionId: 1\n");
    // Thursday noon, a day before the rotation's run would begin.
    const int64_t now = kEpoch + 10 * kWeek + 3 * kDay + 12 * kHour;
    REQUIRE(calendar->Running(events::kLuckyChest, At(now)).empty());
    calendar->StartNow("Chest", now);
    auto runs = calendar->Running(events::kLuckyChest, At(now));
    REQUIRE(runs.size() == 1);
    CHECK(runs[0].startedNow);
    CHECK(runs[0].Record<LuckyChestConfig30>().starttime() == now / 1000);
    CHECK(runs[0].Record<LuckyChestConfig30>().endtime() == (now + 3 * kDay) / 1000);
    CHECK(calendar->Running(events::kLuckyChest, At(now + 3 * kDay - 1)).size() == 1);
    CHECK(calendar->Running(events::kLuckyChest, At(now + 3 * kDay)).empty());
    // The rotation's run that it overlaps does not stand beside it; the next one comes as ever.
    const auto week = calendar->RunsBetween(events::kLuckyChest, now, now + 14 * kDay);
    REQUIRE(week.size() == 2);
    CHECK(week[0].startedNow);
    CHECK(week[1].startMillis == kEpoch + 11 * kWeek + 4 * kDay);

    // Starting the same row again replaces the earlier start: the first would have run for three
    // days, yet nothing runs after this one's hour. The optional length overrides the row's own.
    calendar->StartNow("Chest", now, kHour);
    CHECK(calendar->Running(events::kLuckyChest, At(now + kHour)).empty());
    CHECK_THROWS_AS(calendar->StartNow("Nothing", now), std::invalid_argument);
}

TEST_CASE("a data set's version changes when its runs start or end, and only then") {
    const auto calendar = Text(
        "event Chest lucky_chest every 7d at 4d for 3d\n"
        "event Wheel gem_wheel every 7d at 0d for 2d\n");
    const int64_t monday = kEpoch + 20 * kWeek;
    // Versions are asked for by data set, whose name may differ from the kind's: the lucky_chest
    // rows feed lucky_chest_thirty.
    const int64_t quiet = calendar->DataSetVersion("lucky_chest_thirty", At(monday + kHour));
    CHECK(quiet > 0);
    // Between these two moments the wheel's run ends, at 2d, while the chest has not started. An
    // equal version shows that one set's turnover does not disturb another's.
    CHECK(calendar->DataSetVersion("lucky_chest_thirty", At(monday + 3 * kDay)) == quiet);
    const int64_t running = calendar->DataSetVersion("lucky_chest_thirty", At(monday + 4 * kDay));
    CHECK(running != quiet);
    CHECK(calendar->DataSetVersion("lucky_chest_thirty", At(monday + 6 * kDay)) == running);
    // The wheel's set turns over on its own days, and the chest's stays.
    CHECK(calendar->DataSetVersion("gem_wheel", At(monday + kHour)) !=
          calendar->DataSetVersion("gem_wheel", At(monday + 3 * kDay)));
    // An edited row is new content.
    const auto edited = Text(
        "event Chest lucky_chest every 7d at 4d for 3d\n"
        "  versionId: 2\n"
        "event Wheel gem_wheel every 7d at 0d for 2d\n");
    // Asked at the same moment as the running version above, so the added versionId line is the
    // one thing that can account for the difference.
    CHECK(edited->DataSetVersion("lucky_chest_thirty", At(monday + 4 * kDay)) != running);
}

// Each text holds a single fault, because the check looks for one phrase in the message and a
// second fault could be reported first.
TEST_CASE("a calendar with a fault is refused with its file and line") {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"event A lucky_chest every 7d for 1d\n  nothing: 3\n", "test.calendar:2:"},
        {"event A lucky_chest every 7d for 1d\n\n  versionId: 1\n  versionId: x\n", "test.calendar:4:"},
        {"event A dragon_race every 7d for 1d\n", "no kind"},
        {"event A dice every 1d for 2d\n", "longer than its period"},
        {"event A dice every 7d\n", "positive 'for'"},
        {"event A dice every 7x for 1d\n", "no length"},
        {"event A dice every 7d for 1d\nevent A dice every 7d for 1d\n", "test.calendar:2: another row"},
        {"event A new_player_total_pay for 73h from registration\n", "at most 259200 s"},
        {"event A flash_sale every 1d for 1d group=7\n", "group=1"},
        {"event A timed_login every 1d at 12h for 2h\n", "slot=1"},
        {"event A raid every 1d for 1h\n  power: 3\n", "no record"},
        {"  versionId: 1\n", "belongs to no row"},
        {"party A dice every 7d for 1d\n", "a statement is"},
        {"event A christmas every year for 14d\n", "such as 'at 12-18'"},
        {"event A christmas every 7d at 12-18 for 1d\n", "runs 'every year'"},
        {"event A christmas every year at 02-29 for 1d\n", "no date of every year"},
        {"event A christmas every year at 13-01 for 1d\n", "no date of every year"},
        {"event A christmas every year at 12-x for 1d\n", "no date of every year"},
        {"event A christmas every year at 12-18 for 366d\n", "longer than its period"},
        {"event A christmas every year at 12-18 at 2d for 1d\n", "no other 'every', 'at' or 'from'"},
        {"event A christmas every year at 12-18 for 1d from registration\n", "no other 'every', 'at' or 'from'"},
    };
    for (const Case& item : cases) {
        CAPTURE(item.text);
        try {
            Text(item.text);
            // FAIL leaves the test by an exception of doctest's own, which the handler below does
            // not catch, so a text that is accepted cannot pass as refused. An exception of
            // another type fails the test in the same way.
            FAIL("not refused");
        } catch (const engine::ContentError& error) {
            CHECK(std::string(error.what()).find(item.says) != std::string::npos);
        }
    }
}

TEST_CASE("a line of blanks, or of a comment behind them, holds no row, whatever the blanks") {
    // Vertical tabs and form feeds are whitespace that a check for spaces and tabs alone would
    // miss. An indented line is otherwise read as a field of the row above, so a missed blank
    // would be refused as a faulty one.
    for (const char* blank : {"\v", "\f", "\v\f ", "\v# a comment", "\f\t# #"}) {
        CAPTURE(blank);
        const auto calendar =
            Text(std::string("event A dice every 7d for 1d\n") + blank + "\nevent B dice every 7d for 1d\n");
        // Both rows must remain, which shows that parsing goes on after the blank line.
        CHECK(calendar->Rows().size() == 2);
    }
}

TEST_CASE("lengths read as days, hours, minutes and seconds, and nothing else") {
    CHECK(backend::ParseDuration("7d") == 7 * kDay);
    CHECK(backend::ParseDuration("2d12h") == 60 * kHour);
    CHECK(backend::ParseDuration("-90m") == -90 * 60'000);
    CHECK(backend::ParseDuration("45s") == 45'000);
    // Every number needs a unit, and a minus may stand only in front of the whole. The eleven
    // nines of days come to about 8.6e18 ms, which int64_t could still hold, so the accepted range
    // ends below that of the type.
    for (const std::string bad : {"", "7", "d", "7d3", "3w", "-", "99999999999d", "1d-2h", "+1d"}) {
        CAPTURE(bad);
        CHECK(!backend::ParseDuration(bad));
    }
}

namespace {

/// The festivals, which come in their season of the year rather than in the week's rotation.
bool IsFestival(std::string_view kind) {
    return kind == events::kChristmas || kind == events::kSpringFestival || kind == events::kAnniversary;
}

}  // namespace

TEST_CASE("the game's calendar meets every kind of event within any week of play, but the festivals") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    REQUIRE(!calendar->Rows().empty());
    std::set<std::string_view> written;
    // The set removes repeats, as a kind may have several rows. Its views point at the kinds'
    // names and copy nothing.
    for (const auto& row : calendar->Rows()) written.insert(row->kind->name);
    for (const backend::EventKind& kind : backend::EventKinds()) {
        CAPTURE(kind.name);
        CHECK(written.contains(kind.name));
    }
    // Any seven days from any hour, over two months, for a player who joined at the start of them.
    const int64_t from = kEpoch + 120 * kWeek;
    // Steps of 5 hours share no factor with the 168 hours of a week, so 168 steps, or 35 days,
    // begin a window at every hour of the week. The 56 days cover that with room to spare.
    for (int64_t start = from; start < from + 56 * kDay; start += 5 * kHour) {
        for (const backend::EventKind& kind : backend::EventKinds()) {
            if (IsFestival(kind.name)) continue;
            CAPTURE(kind.name);
            CAPTURE((start - from) / kHour);
            // These two kinds run once for each player, counted from registration. With a fixed
            // registration they would be over after the first windows, so the player joins at the
            // start of each window instead.
            const bool ownRun = kind.name == events::kNewPlayerTotalPay || kind.name == events::kNewPlayerDice;
            const int64_t registered = ownRun ? start : from;
            CHECK(!calendar->RunsBetween(kind.name, start, start + 7 * kDay, registered).empty());
        }
    }
}

TEST_CASE("the game's calendar runs each festival in its own season of the year, and none out of it") {
    // The days of each festival's season, as month and day, first and last.
    struct Season {
        std::string_view kind;
        unsigned firstMonth, firstDay, lastMonth, lastDay;
    };
    // Both bounds are days on which the festival runs, so a row's length is last minus first plus
    // one: 14 days for 18 to 31 December.
    constexpr Season kSeasons[] = {{events::kChristmas, 12, 18, 12, 31},
                                   {events::kSpringFestival, 2, 1, 2, 14},
                                   {events::kAnniversary, 1, 1, 1, 7}};
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    // Every six hours of two years, a leap year among them, and the year of the game's own clock in its tests.
    for (int64_t now = Date(2027, 12, 31) + 18 * kHour; now >= Date(2026, 1, 1); now -= 6 * kHour) {
        const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(
            std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds{now}))};
        const unsigned month{date.month()}, day{date.day()};
        int running = 0;
        for (const Season& season : kSeasons) {
            // Pairs compare by month and then by day, so this works for a season that lies within
            // one year. One that crossed New Year would need its two parts tested separately.
            const bool inSeason = std::pair{month, day} >= std::pair{season.firstMonth, season.firstDay} &&
                                  std::pair{month, day} <= std::pair{season.lastMonth, season.lastDay};
            CAPTURE(season.kind);
            CAPTURE(int{date.year()});
            CAPTURE(month);
            CAPTURE(day);
            const auto runs = calendar->Running(season.kind, At(now, now - kWeek));
            CHECK(runs.size() == (inSeason ? 1U : 0U));
            running += static_cast<int>(runs.size());
        }
        // Christmas and the anniversary meet at midnight on 1 January. Because a run's end is
        // outside it, that moment belongs to the anniversary alone.
        CHECK(running <= 1);
    }
    // In March, as a player who opens the game sees it, the festivals to come are next winter's.
    const int64_t march = Date(2026, 3, 2) + 12 * kHour;
    for (const Season& season : kSeasons) {
        CAPTURE(season.kind);
        const auto next = calendar->Next(season.kind, At(march));
        REQUIRE(next);
        // From 2 March 2026 only the December festival is still to come that year; the January and
        // February ones are already past, so their next start is in 2027.
        CHECK(next->startMillis == Date(season.firstMonth == 12 ? 2026 : 2027, season.firstMonth, season.firstDay));
    }
}

TEST_CASE("the game's calendar numbers the ball pass's season by its week, so that each week is a season of its own") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    for (const int64_t week : {0, 1, 157}) {
        CAPTURE(week);
        // An hour into the week, so the pass has to be open from early in each week. Week 0 is the
        // epoch's own and must be season 1, never 0; week 157 must be season 158.
        const auto runs = calendar->Running(events::kBallPass, At(kEpoch + week * kWeek + kHour));
        REQUIRE(runs.size() == 1);
        const auto& pass = runs[0].Record<HitBallBattlePassConfig>();
        CHECK(pass.battlepassseasion() == week + 1);
        CHECK(pass.starttime() == static_cast<uint64_t>(runs[0].startMillis));
        CHECK(pass.endtime() == static_cast<uint64_t>(runs[0].endMillis));
    }
}

TEST_CASE("the game's calendar puts every activity and flash-sale group the client knows on the wire") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    std::set<uint32_t> activities;
    std::set<int64_t> groups;
    for (const auto& row : calendar->Rows()) {
        if (row->kind->name == events::kActivity)
            activities.insert(static_cast<const Activity&>(*row->record).activityid());
        // The group is a parameter on the row's own line, such as group=1, and is not read from
        // the record.
        if (row->kind->name == events::kFlashSale) groups.insert(row->IntParam("group"));
    }
    // Comparing whole sets catches an entry that is missing as well as one that is extra. An entry
    // added to the calendar has to be added here too.
    CHECK(activities == std::set<uint32_t>{0, 1, 3, 5, 6, 8, 11});
    CHECK(groups == std::set<int64_t>{1, 2, 3, 4, 5, 6});
}

TEST_CASE("the game's calendar counts a flash sale's gold in whole 36-hour steps of idle income") {
    // The game and the server pay a step of the second gold pack and 36 hours of income for each 36 hours: a count
    // written as gold would sell millions for a dollar.
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    int goldPacks = 0;
    for (const auto& row : calendar->Rows()) {
        if (row->kind->name != events::kFlashSale) continue;
        const auto& offer = static_cast<const UserDifferentGift&>(*row->record);
        // A tier or pack that the row leaves out reads as protobuf's default message, so these
        // addresses are valid and such a pack shows a gold of 0, which is skipped below.
        for (const UserThreeGifts* tier : {&offer.threepack1(), &offer.threepack2(), &offer.threepack3(),
                                           &offer.threepack4(), &offer.threepack5()}) {
            for (const KAC* pack : {&tier->giftpack1(), &tier->giftpack2(), &tier->giftpack3()}) {
                CAPTURE(row->name);
                CAPTURE(pack->payid());
                if (pack->gold() == 0) continue;
                ++goldPacks;
                // The field holds hours of income: 72 means two steps, and 100 would be refused as
                // no whole number of them.
                CHECK(pack->gold() % 36 == 0);
                // At most 200 steps, or 7200. An amount of gold written here by mistake could
                // happen to be a multiple of 36, and this limit catches it when it is large.
                CHECK(pack->gold() <= 36 * 200);
            }
        }
    }
    // Without a count, the loop would also pass if no pack had any gold and nothing had been
    // checked.
    CHECK(goldPacks == 15);
}

TEST_CASE("the game's calendar names the entries that the server allows, and products within the store's ladder") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    std::vector<uint32_t> payIds;
    // Every pay id of a record, at any depth.
    const std::function<void(const google::protobuf::Message&)> collect =
        [&](const google::protobuf::Message& message) {
            const auto* reflection = message.GetReflection();
            std::vector<const google::protobuf::FieldDescriptor*> fields;
            // ListFields gives just the fields that are set, so the recursion follows the data
            // present and ends even if a message type can contain itself.
            reflection->ListFields(message, &fields);
            for (const auto* field : fields) {
                if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
                    // Protobuf has separate accessors for repeated and single fields, and calling
                    // the wrong one is a fatal error, hence the same test here and in the loop.
                    const int count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
                    for (int i = 0; i < count; ++i) {
                        collect(field->is_repeated() ? reflection->GetRepeatedMessage(message, field, i)
                                                     : reflection->GetMessage(message, field));
                    }
                } else if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_UINT32 &&
                           (field->lowercase_name() == "payid")) {
                    payIds.push_back(reflection->GetUInt32(message, field));
                }
            }
        };
    for (const auto& row : calendar->Rows()) {
        CAPTURE(row->name);
        // Some kinds carry no record, as the raid case among the refused texts shows, so the
        // pointer may be null.
        if (row->record) collect(*row->record);
        if (row->kind->name != events::kActivity) continue;
        const auto& activity = static_cast<const Activity&>(*row->record);
        // The client reads these limits from the calendar while the server applies its own
        // constants, so the two must agree or players would be shown entries or prices that the
        // server does not honour.
        CHECK(activity.maxnumber() == backend::kActivityFreeEntries);
        CHECK(activity.maxbuynumber() == backend::kActivityBoughtEntries);
        CHECK(activity.diamondcount() == backend::kActivityEntryGems);
    }
    // The six flash sales alone hold ninety packs.
    CHECK(payIds.size() >= 90);
    const auto tables = backend::LoadGameTables(engine::BuiltInAssetFolder());
    std::set<int64_t> products;
    for (int row = 0; row < tables->RowCount(tables::PayId::kTable); ++row) {
        products.insert(tables->Read(tables::PayId::Number, row));
    }
    for (const uint32_t payId : payIds) {
        CAPTURE(payId);
        CHECK(payId >= 1);
        // An id must be present in the store's table itself; lying between its lowest and highest
        // numbers is not enough.
        CHECK(products.contains(payId));
    }
}

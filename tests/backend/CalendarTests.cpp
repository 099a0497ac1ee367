#include <doctest/doctest.h>

#include <functional>
#include <set>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/GameTables.h"
#include "backend/handlers/ActivityRules.h"
#include "engine/core/data/Xml.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/PayId.h"

using backend::Calendar;
using backend::CalendarMoment;
using backend::EventRun;
namespace events = backend::events;

namespace {

constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;
constexpr int64_t kEpoch = Calendar::kEpochMillis;

std::shared_ptr<Calendar> Text(std::string_view text) {
    return Calendar::FromText(text);
}

CalendarMoment At(int64_t millis, int64_t registered = 0) {
    return {.nowMillis = millis, .registeredMillis = registered};
}

}  // namespace

TEST_CASE("a row runs at its place in each period, for its length, with its times in its kind's units") {
    const auto calendar = Text(
        "event Chest lucky_chest every 7d at 2d for 1d12h\n"
        "  versionId: 4\n"
        "event Lotto epic_lotto every 7d at 1d for 1d\n"
        "  EpicLottoId: 9\n");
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

TEST_CASE("a row counted from registration runs once for each player, from their own start") {
    const auto calendar = Text(
        "event Welcome new_player_total_pay at 0d for 72h from registration\n"
        "  TotalPayId: 7\n");
    const int64_t registered = kEpoch + 100 * kDay + 5 * kHour;
    CHECK(calendar->Running(events::kNewPlayerTotalPay, At(registered - 1, registered)).empty());
    const auto runs = calendar->Running(events::kNewPlayerTotalPay, At(registered + 71 * kHour, registered));
    REQUIRE(runs.size() == 1);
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

    calendar->StartNow("Chest", now, kHour);
    CHECK(calendar->Running(events::kLuckyChest, At(now + kHour)).empty());
    CHECK_THROWS_AS(calendar->StartNow("Nothing", now), std::invalid_argument);
}

TEST_CASE("a data set's version changes when its runs start or end, and only then") {
    const auto calendar = Text(
        "event Chest lucky_chest every 7d at 4d for 3d\n"
        "event Wheel gem_wheel every 7d at 0d for 2d\n");
    const int64_t monday = kEpoch + 20 * kWeek;
    const int64_t quiet = calendar->DataSetVersion("lucky_chest_thirty", At(monday + kHour));
    CHECK(quiet > 0);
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
    CHECK(edited->DataSetVersion("lucky_chest_thirty", At(monday + 4 * kDay)) != running);
}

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
    };
    for (const Case& item : cases) {
        CAPTURE(item.text);
        try {
            Text(item.text);
            FAIL("not refused");
        } catch (const engine::ContentError& error) {
            CHECK(std::string(error.what()).find(item.says) != std::string::npos);
        }
    }
}

TEST_CASE("a line of blanks, or of a comment behind them, holds no row, whatever the blanks") {
    for (const char* blank : {"\v", "\f", "\v\f ", "\v# a comment", "\f\t# #"}) {
        CAPTURE(blank);
        const auto calendar =
            Text(std::string("event A dice every 7d for 1d\n") + blank + "\nevent B dice every 7d for 1d\n");
        CHECK(calendar->Rows().size() == 2);
    }
}

TEST_CASE("lengths read as days, hours, minutes and seconds, and nothing else") {
    CHECK(backend::ParseDuration("7d") == 7 * kDay);
    CHECK(backend::ParseDuration("2d12h") == 60 * kHour);
    CHECK(backend::ParseDuration("-90m") == -90 * 60'000);
    CHECK(backend::ParseDuration("45s") == 45'000);
    for (const std::string bad : {"", "7", "d", "7d3", "3w", "-", "99999999999d", "1d-2h", "+1d"}) {
        CAPTURE(bad);
        CHECK(!backend::ParseDuration(bad));
    }
}

TEST_CASE("the game's calendar meets every kind of event within any week of play") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    REQUIRE(!calendar->Rows().empty());
    std::set<std::string_view> written;
    for (const auto& row : calendar->Rows()) written.insert(row->kind->name);
    for (const backend::EventKind& kind : backend::EventKinds()) {
        CAPTURE(kind.name);
        CHECK(written.contains(kind.name));
    }
    // Any seven days from any hour, over two months, for a player who joined at the start of them.
    const int64_t from = kEpoch + 120 * kWeek;
    for (int64_t start = from; start < from + 56 * kDay; start += 5 * kHour) {
        for (const backend::EventKind& kind : backend::EventKinds()) {
            CAPTURE(kind.name);
            CAPTURE((start - from) / kHour);
            const bool ownRun = kind.name == events::kNewPlayerTotalPay || kind.name == events::kNewPlayerDice;
            const int64_t registered = ownRun ? start : from;
            CHECK(!calendar->RunsBetween(kind.name, start, start + 7 * kDay, registered).empty());
        }
    }
}

TEST_CASE("the game's calendar puts every activity and flash-sale group the client knows on the wire") {
    const auto calendar = Calendar::Load(engine::BuiltInAssetFolder() / "calendar");
    std::set<uint32_t> activities;
    std::set<int64_t> groups;
    for (const auto& row : calendar->Rows()) {
        if (row->kind->name == events::kActivity)
            activities.insert(static_cast<const Activity&>(*row->record).activityid());
        if (row->kind->name == events::kFlashSale) groups.insert(row->IntParam("group"));
    }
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
        for (const UserThreeGifts* tier : {&offer.threepack1(), &offer.threepack2(), &offer.threepack3(),
                                           &offer.threepack4(), &offer.threepack5()}) {
            for (const KAC* pack : {&tier->giftpack1(), &tier->giftpack2(), &tier->giftpack3()}) {
                CAPTURE(row->name);
                CAPTURE(pack->payid());
                if (pack->gold() == 0) continue;
                ++goldPacks;
                CHECK(pack->gold() % 36 == 0);
                CHECK(pack->gold() <= 36 * 200);
            }
        }
    }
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
            reflection->ListFields(message, &fields);
            for (const auto* field : fields) {
                if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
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
        if (row->record) collect(*row->record);
        if (row->kind->name != events::kActivity) continue;
        const auto& activity = static_cast<const Activity&>(*row->record);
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
        CHECK(products.contains(payId));
    }
}

/*
 * Checks how a zone name, whether a Windows or a database one, becomes a ZoneInfo, with and
 * without a platform helper that describes zones as text. Each case starts its own TestEngine, and
 * two of them install a ScriptedHelper whose fields they fill in before asking TimeZoneHelper.
 */
#include <doctest/doctest.h>

#include "services/time/TimeZoneHelper.h"
#include "support/TestEngine.h"

namespace {

/// A platform helper that answers what the test says, and counts how often the zone list is asked.
struct ScriptedHelper final : ZoneHelperClass {
    std::map<std::string, std::string> descriptions;
    std::string device;
    std::optional<std::vector<std::string>> ids;
    int listAsked = 0;

    std::string GetTimeZoneInfo(const std::string& zoneId, int64_t) override {
        const auto found = descriptions.find(zoneId);
        // A zone that the test has not described gets an empty text, not an error.
        return found == descriptions.end() ? "" : found->second;
    }
    std::optional<std::vector<std::string>> GetAllTimezoneInfo() override {
        ++listAsked;
        return ids;
    }
    std::string GetDefault() override { return device; }
};

std::shared_ptr<ScriptedHelper> InstallHelper() {
    auto helper = std::make_shared<ScriptedHelper>();
    // The factory shares one object with the test, so what a test changes after this call still
    // reaches the code that asks for a helper.
    ZoneHelperClass::InstallFactory([helper](const std::string&) { return helper; });
    return helper;
}

constexpr int64_t kHour = 3'600'000;
/// 1 July 2026, noon UTC: summer in California.
constexpr int64_t kJulyNoon = 1782907200000;

}  // namespace

TEST_CASE("a Windows zone name is found by its database name on a device without the helper") {
    TestEngine engine;
    std::optional<ZoneInfo> zone;
    REQUIRE(TimeZoneHelper::TryGetTimeZoneInfo("Pacific Standard Time", 0, zone));
    CHECK(zone->Id() == "America/Los_Angeles");
    // The base offset leaves daylight saving out even for a moment in July; the local time below
    // has it, so noon UTC reads 05:00.
    CHECK(zone->BaseUtcOffsetMillis(kJulyNoon) == -8 * kHour);
    CHECK(zone->ToLocalMillis(kJulyNoon) == kJulyNoon - 7 * kHour);
    CHECK(TimeZoneHelper::TryGetTimeZoneInfo("Asia/Tokyo", 0, zone));
    CHECK(zone->Id() == "Asia/Tokyo");
    // The variable still holds Tokyo here, so this also shows that a failed lookup empties it.
    CHECK_FALSE(TimeZoneHelper::TryGetTimeZoneInfo("Nowhere Standard Time", 0, zone));
    CHECK_FALSE(zone.has_value());
}

TEST_CASE("the helper's description gives a custom zone only when it holds all four numbers") {
    TestEngine engine;
    const auto helper = InstallHelper();
    // Half a second beyond eight hours, to tell the ways of rounding apart: toward zero gives
    // -28800000, while rounding down would give -28801000.
    helper->descriptions["America/Los_Angeles"] = "DisplayName:PST|DstSaving:3600000|Offset:-28800500|IsDst:0";
    // Paris lacks IsDst and Tokyo's offset is not a number; both fall back to a zone that is not
    // custom.
    helper->descriptions["Europe/Paris"] = "DisplayName:CET|DstSaving:3600000|Offset:3600000";
    helper->descriptions["Asia/Tokyo"] = "DisplayName:JST|DstSaving:0|Offset:nine|IsDst:0";
    helper->descriptions["Broken/Zone"] = "DisplayName:X|Offset";

    const std::optional<ZoneInfo> pacific = TimeZoneHelper::GetTimeZoneInfoInner("America/Los_Angeles", 0);
    REQUIRE(pacific);
    CHECK(pacific->IsCustom());
    CHECK(pacific->DisplayName() == "PST");
    // Cut to whole seconds, toward zero; no daylight saving in summer either.
    CHECK(pacific->BaseUtcOffsetMillis() == -28800000);
    CHECK(pacific->ToLocalMillis(kJulyNoon) == kJulyNoon - 8 * kHour);

    for (const char* databaseZone : {"Europe/Paris", "Asia/Tokyo"}) {
        CAPTURE(databaseZone);
        const std::optional<ZoneInfo> zone = TimeZoneHelper::GetTimeZoneInfoInner(databaseZone, 0);
        REQUIRE(zone);
        CHECK_FALSE(zone->IsCustom());
    }
    // A field with no colon is an error, where a missing field or a bad number is not.
    CHECK_THROWS(TimeZoneHelper::GetTimeZoneInfoInner("Broken/Zone", 0));

    helper->device = "DisplayName:PST|DstSaving:3600000|Offset:-28800500|IsDst:0";
    const ZoneInfo device = TimeZoneHelper::GetDefault(0);
    CHECK(device.Id() == "Default");
    // The device's own zone keeps the milliseconds that GetTimeZoneInfoInner cuts from the same
    // text.
    CHECK(device.BaseUtcOffsetMillis() == -28800500);
    helper->device.clear();
    // With an empty description the engine's zone is the default.
    CHECK(TimeZoneHelper::GetDefault(0).Id() == engine->GetTimeZone().Name());
}

TEST_CASE("the list of zone ids is asked once, and the database's stands in when the helper has none") {
    TestEngine engine;
    const auto helper = InstallHelper();
    helper->ids = std::vector<std::string>{"America/Los_Angeles", "Asia/Tokyo"};
    const std::vector<std::string>& first = TimeZoneHelper::GetAllTimeZoneID();
    // The same address means that the second call returned the stored list, not a new one.
    CHECK(&first == &TimeZoneHelper::GetAllTimeZoneID());
    CHECK(helper->ids == first);
    CHECK(helper->listAsked == 1);
    std::optional<ZoneInfo> zone;
    CHECK(TimeZoneHelper::TryGetTimeZoneInfo("Tokyo Standard Time", 0, zone));
    CHECK(zone->Id() == "Asia/Tokyo");
    // A translated name that the device does not list is not tried.
    CHECK_FALSE(TimeZoneHelper::TryGetTimeZoneInfo("Taipei Standard Time", 0, zone));
}

TEST_CASE("without a helper the zone ids are the system database's") {
    TestEngine engine;
    const std::vector<std::string>& ids = TimeZoneHelper::GetAllTimeZoneID();
    CHECK(std::ranges::find(ids, "America/Los_Angeles") != ids.end());
    // The list holds database names, though TryGetTimeZoneInfo also takes the Windows ones.
    CHECK(std::ranges::find(ids, "Pacific Standard Time") == ids.end());
}

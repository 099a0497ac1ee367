/*
 * Runs each check of a timed event on a record that is under way and compares the archive sections
 * saved with those expected. A table of cases drives one loop, and each case gets its own new
 * player.
 */
#include <doctest/doctest.h>

#include "game/session/SessionFlags.h"
#include "game/sync/TimedEventChecks.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"

namespace {

// The test clock's start, in milliseconds like the record's times.
constexpr uint64_t kNow = TestEngine::kStartUtcMillis;
constexpr uint64_t kHour = 3'600'000;

// The window reaches an hour to either side of the start, leaving room for the clock to advance
// during a case.
template <class Record>
std::shared_ptr<Record> Ongoing() {
    auto record = std::make_shared<Record>();
    record->set_starttime(kNow - kHour);
    record->set_endtime(kNow + kHour);
    return record;
}

}  // namespace

TEST_CASE("each timed event's single record is saved in the section of its own event") {
    using enum ArchiveSection;
    struct Case {
        const char* name;
        bool server;
        std::function<void(TimedEventChecks&)> check;
        std::vector<ArchiveSection> saved;
    };
    // The anniversary appears twice because its result depends on the server flag: nothing is
    // saved with the server, its own section without it.
    const Case cases[] = {
        {"christmas", true, [](auto& c) { c.CheckChristmasData(Ongoing<Christmas>(), true); }, {eChristmas}},
        {"spring festival",
         true,
         [](auto& c) { c.CheckSpringFestivalData(Ongoing<SpringFestival>(), true); },
         {eSpringFestival}},
        {"anniversary with the server",
         true,
         [](auto& c) { c.CheckAnniversaryData(Ongoing<Anniversary>(), true); },
         {}},
        {"anniversary alone",
         false,
         [](auto& c) { c.CheckAnniversaryData(Ongoing<Anniversary>(), true); },
         {eAnniversary}},
        {"epic lotto", true, [](auto& c) { c.CheckEpicLottoData(Ongoing<EpicLotto>(), true); }, {eGrandTotal}},
        {"lucky epic box",
         true,
         [](auto& c) { c.CheckLuckyEpicBoxData(Ongoing<LuckyEpicBox>(), true); },
         {eLuckyEpicBox}},
        {"total pay", true, [](auto& c) { c.CheckTotalPayData(Ongoing<TotalPay>(), true); }, {eTotalPay}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        NewPlayer game;
        *SessionFlags::IsUseTcp = c.server;
        // Watching starts after the player is set up, just before the check under test.
        const SaveWatch saves;
        c.check(Running<TimedEventChecks>());
        // Comparing the whole list also catches an extra or repeated save.
        CHECK(saves.Sections() == c.saved);
    }
}

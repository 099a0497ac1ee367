/*
 * Checks how a Person record from the server is merged into the state held on the device, and how
 * the server's clock is kept. Most cases put a telltale value in place, merge a record through
 * CheckPerson and see whether the value was replaced, kept or clamped. The rule differs by field:
 * ownership follows the server, the upgrade mark can only be raised, and lists that are too short
 * are ignored. The come-back case depends on the clock, so it sets the time before it hands over a
 * last login.
 */
#include <doctest/doctest.h>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/events/VideoShop.h"
#include "game/session/Calendar.h"
#include "game/session/PlayerHistory.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/sync/PersonMerge.h"
#include "net/http/NetManager.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"

namespace {

// The LL keeps the arithmetic in 64 bits. A day is 86,400,000 ms, and 41 of them make
// 3,542,400,000, which is more than a 32-bit int holds.
constexpr int64_t kDayMillis = 24LL * 60 * 60 * 1000;

PersonMerge& Merge() {
    return Running<PersonMerge>();
}

}  // namespace

TEST_CASE("the video shop takes the first eight numbers, and only when there are eight") {
    NewPlayer game;
    auto& shop = Manager<VideoShop>().mVideoADShopList_;
    // A slot that the numbers below cannot produce, so an untouched list can be told from a
    // cleared or rebuilt one.
    shop = {{9, 9}};
    PlaneTcp::Person person;
    // Seven numbers are one short of four pairs, and the whole list is refused rather than filled
    // with three slots.
    for (int i = 0; i < 7; ++i) person.add_videoadshopdata(i);
    Merge().CheckPerson(&person);
    CHECK(shop == std::vector<VideoShop::Slot>{{9, 9}});
    // The same record grows to ten numbers. Neighbours are paired up, and the last two, 8 and 9,
    // are dropped.
    for (int i = 7; i < 10; ++i) person.add_videoadshopdata(i);
    Merge().CheckPerson(&person);
    CHECK(shop == std::vector<VideoShop::Slot>{{0, 1}, {2, 3}, {4, 5}, {6, 7}});
}

TEST_CASE("a record that has seen an upgrade keeps the upgrade lesson away, and one that has not changes nothing") {
    NewPlayer game;
    bool& upgraded = Manager<PlayerHistory>().mUpgradeEquipmentTag_;
    PlaneTcp::Person person;
    Merge().CheckPerson(&person);
    CHECK_FALSE(upgraded);
    person.set_isupgradeequiment(true);
    Merge().CheckPerson(&person);
    CHECK(upgraded);
    // An upgrade of this run that the record does not know of yet stays.
    person.set_isupgradeequiment(false);
    Merge().CheckPerson(&person);
    CHECK(upgraded);
}

TEST_CASE("planes and pilots are owned by the server's lists, with levels by index") {
    NewPlayer game;
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    // Plane 1's level 4 is there to be overwritten by 5. Plane 2 is owned at level 6 but is not in
    // the server's list, so it must lose both its ownership and its level.
    planes.at(1)->mLv_ = 4;
    planes.at(2)->mGotTag_ = true;
    planes.at(2)->mLv_ = 6;
    PlaneTcp::Person person;
    person.add_gettedplane(1);
    person.add_gettedplane(3);
    // Indexed by plane: 0 -> 0 (raised to 1), 1 -> 5; plane 3 lies beyond the list.
    person.add_gettedplanelv(0);
    person.add_gettedplanelv(5);
    // The level list has entries for planes 0 and 1 only, so plane 3 becomes owned and keeps this
    // level 8.
    planes.at(3)->mLv_ = 8;
    const auto& pilots = Running<Roster>().mAllPilotDataDic_;
    // Pilots have no list of their own for ownership, so the level tells it. Pilot 1 at 3 is owned
    // and pilot 2 at 1 is not, while pilot 0 is owned even at level 1.
    person.add_gettedpilotlv(1);
    person.add_gettedpilotlv(3);
    person.add_gettedpilotlv(1);
    Merge().CheckPerson(&person);

    // The extra parentheses are needed because doctest cannot take apart an expression joined with
    // &&. They turn it into a single bool.
    CHECK((planes.at(0)->mGotTag_ && planes.at(0)->mLv_ == 1));
    CHECK((planes.at(1)->mGotTag_ && planes.at(1)->mLv_ == 5));
    CHECK((!planes.at(2)->mGotTag_ && planes.at(2)->mLv_ == 1));
    CHECK((planes.at(3)->mGotTag_ && planes.at(3)->mLv_ == 8));
    CHECK(pilots.at(PilotType::PilotIndex0)->mGotTag_);
    CHECK((pilots.at(PilotType(1))->mGotTag_ && pilots.at(PilotType(1))->mLv_ == 3));
    CHECK((!pilots.at(PilotType(2))->mGotTag_ && pilots.at(PilotType(2))->mLv_ == 1));
}

TEST_CASE("a blob of defaults is applied, and a text without its prefix is not") {
    NewPlayer game;
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    // Set to true so that it shows whether a blob was applied: loading defaults turns it to false.
    tutorial.mIsTutorialPlaneDialogPoped = true;
    PlaneTcp::Person person;
    person.set_ud("XD1");
    Merge().CheckPerson(&person);
    CHECK(tutorial.mIsTutorialPlaneDialogPoped);
    // Nothing follows the prefix, and an empty payload is a valid message with every field at its
    // default. It is therefore applied and clears the flag.
    person.set_ud("UD1");
    Merge().CheckPerson(&person);
    CHECK_FALSE(tutorial.mIsTutorialPlaneDialogPoped);

    // The watch has to exist before the merge that is expected to log.
    const LogWatch warned("****jx loadUD error");
    person.set_ud("UD1!!not base64");
    Merge().CheckPerson(&person);
    CHECK(warned.Count() == 1);
}

TEST_CASE("the world boss's damage is held at the ends of a 32-bit count, not wrapped") {
    NewPlayer game;
    struct Case {
        uint64_t wire;
        int held;
    };
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits but is held at 2147483647. The wire
    // type is unsigned, so -5 travels as 18446744073709551611 and has to be read back as signed.
    for (const auto [wire, held] : {Case{4294967296ULL, 2147483647}, Case{uint64_t(-5), -5}, Case{1234, 1234}}) {
        CAPTURE(wire);
        PlaneTcp::Person person;
        person.set_worldbossallatk(wire);
        Merge().CheckPerson(&person);
        CHECK(Manager<WorldBossWeek>().mAllAtkWorldBossDamage_ == held);
    }
}

TEST_CASE("a last login 6, 40 or 41 days ago gives no come-back, the first kind, or the second") {
    NewPlayer game;
    // Sets the server's clock to the same instant that the last logins below are counted back
    // from.
    Merge().CheckNetTime(static_cast<uint64_t>(TestEngine::kStartUtcMillis));
    using Type = PlayerHistory::ComeBackType;
    struct Case {
        int days;
        bool comeBack;
        Type type;
    };
    // Day 40 still belongs to the first kind, although the enumerator's name ends at thirty. The
    // change comes between 40 and 41.
    for (const auto [days, comeBack, type] : {Case{6, false, Type::eNone}, Case{40, true, Type::eSevenToThirtyDays},
                                              Case{41, true, Type::eMoreThanFourtyDays}}) {
        CAPTURE(days);
        PlayerHistory& history = Manager<PlayerHistory>();
        // Starts from a blank history, so a mark left by the previous pass cannot satisfy the next
        // one.
        history = {};
        Merge().CheckLastLoginTime(static_cast<uint64_t>(TestEngine::kStartUtcMillis - days * kDayMillis));
        CHECK(history.mComeBackTag_ == comeBack);
        CHECK(history.mComeBackType_ == type);
    }
}

TEST_CASE("the server's clock is kept twice, and a time of 0 changes neither") {
    NewPlayer game;
    Merge().CheckNetTime(std::string("1700000000123"));
    CHECK(Merge().GetNetTime() == 1'700'000'000'123);
    CHECK(Manager<Calendar>().mSyncTime_ == 1'700'000'000'123);
    Merge().CheckNetTime(uint64_t{0});
    // A text that is not a number counts as 0 and so leaves both clocks as they were.
    Merge().CheckNetTime(std::string("soon"));
    CHECK(Merge().GetNetTime() == 1'700'000'000'123);
    // The trip through a timestamp and back must keep the milliseconds, here the final 123.
    CHECK(PersonMerge::ConvertTimestampToUlong(PersonMerge::ConvertLongToTimestamp(1'700'000'000'123)) ==
          1'700'000'000'123);
}

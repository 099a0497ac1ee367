/*
 * Feeds hand-built lucky chest configs to the timed-event check and follows the effects: the
 * advert window at home, the red dot and the times the go-to panel reports. One chest is running;
 * the others lie just outside their time. The config has to be checked before the page opens,
 * since the test expects the advert among the windows that opening brings up.
 */
#include <doctest/doctest.h>

#include "game/offers/HomePopFlags.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/sync/TimedEventChecks.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/home/HomeFixture.h"

TEST_CASE("a lucky chest that runs now pops its advert once, lights its dot and dates its go-to panel") {
    Home home;
    // As the server sends it: in seconds, from a minute ago for three days.
    const int64_t now = Calendar::GetTimeStamp(false);
    auto chest = std::make_shared<LuckyChestConfig30>();
    chest->set_starttime(now - 60);
    chest->set_endtime(now + int64_t{3} * 86'400);
    chest->mutable_chestdata()->set_luckychestindex(-1);
    Running<TimedEventChecks>().CheckLuckChestConfigs({chest}, false);

    home.OpenPage();
    const auto opened = home.OpenedWindows();
    REQUIRE(opened.contains("UI_Adv_Activity"));
    CHECK(opened.at("UI_Adv_Activity") == 1);
    CHECK(Manager<HomePopFlags>().isLuckyChestPoped);
    CHECK(Manager<ActivityTips>().mAdvLuckyChestTime != 0);
    // Before its prize is chosen, there is something to do there.
    CHECK(Manager<RedDotMarks>().IsShowLuckyChestMark());
    const auto [start, end] = GoTo_EventSAComponent::TimesOf(TLActivityType::eLuckChest);
    // The config counts in seconds and the panel in milliseconds, hence the factor of 1000 on both
    // ends.
    CHECK(start == static_cast<uint64_t>(now - 60) * 1000);
    CHECK(end == static_cast<uint64_t>(now + int64_t{3} * 86'400) * 1000);

    // Asked again later in the run, it does not pop a second time.
    home.page->Destroy();
    home.OpenPage();
    Running<TimedEventChecks>().CheckLuckChestConfigs({chest}, true);
    CHECK_FALSE(home.OpenedWindows().contains("UI_Adv_Activity"));
}

TEST_CASE("a lucky chest that has not begun or has ended pops nothing and shows no dot") {
    Home home;
    const int64_t now = Calendar::GetTimeStamp(false);
    // One chest begins in a minute; the other ends exactly now, so the end second itself already
    // counts as over.
    for (const auto [start, end] : {std::pair{now + 60, now + 3600}, std::pair{now - 3600, now}}) {
        CAPTURE(start - now);
        auto chest = std::make_shared<LuckyChestConfig30>();
        chest->set_starttime(start);
        chest->set_endtime(end);
        chest->mutable_chestdata()->set_luckychestindex(-1);
        Running<TimedEventChecks>().CheckLuckChestConfigs({chest}, true);
        // The dot is looked at after each config, so neither case can hide behind the other.
        CHECK_FALSE(Manager<RedDotMarks>().IsShowLuckyChestMark());
    }
    home.OpenPage();
    CHECK_FALSE(home.OpenedWindows().contains("UI_Adv_Activity"));
}

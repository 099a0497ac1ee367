/*
 * Checks the prize bar of the lucky epic box, the booking of its claims and the countdown of a
 * free chest. The bar is computed from its arguments alone, while claims and chest stamps are kept
 * in shared managers that a NewPlayer precedes.
 */
#include <doctest/doctest.h>

#include "game/offers/FreeChests.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Calendar.h"
#include "game/sync/DailyAllowances.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the lucky epic box's bar fills a share for each prize reached, and shows a sliver after a cycle") {
    struct Case {
        std::vector<int> counts;
        int progress;
        int cycles;
        float value;
    };
    const std::vector<int> four{10, 20, 30, 40};
    const std::vector<int> three{10, 30, 60};
    // With four prizes each owns a quarter. Progress 15 heads for the second prize at 20, so the
    // bar is 2/4 * 15/20 = 0.375; 45 is past the last prize and stops at 1. Progress 0 shows 0.05
    // only after a finished cycle.
    for (const Case& c : {Case{four, 15, 0, 2.f / 4 * 15 / 20}, Case{four, 10, 0, 0.25f}, Case{four, 45, 0, 1.f},
                          Case{three, 35, 0, 35.f / 60}, Case{three, 0, 1, 0.05f}, Case{three, 0, 0, 0.f}}) {
        CAPTURE(c.progress);
        CAPTURE(c.cycles);
        CHECK(LuckyEpicBoxEvent::BarValue(c.counts, c.progress, c.cycles) == doctest::Approx(c.value));
    }
}

TEST_CASE("claiming the last prize of a cycle starts the next one") {
    NewPlayer game;
    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    event.BookClaim(0, 3);
    // The last index is claimed before the middle one: the cycle ends when all three are claimed,
    // not when the highest is.
    event.BookClaim(2, 3);
    CHECK(event.IsClaimed(2));
    CHECK(event.mLuckyEpicBoxGetAllTimes_ == 0);
    event.BookClaim(1, 3);
    CHECK(event.mLuckyEpicBoxRewardGettedIndexs_.empty());
    CHECK(event.mLuckyEpicBoxGetAllTimes_ == 1);
}

TEST_CASE("a free chest counts down from when it was won, and reads dashes before") {
    NewPlayer game;
    FreeChests& chests = Manager<FreeChests>();
    REQUIRE(chests.mChestDataList.size() == 2);
    const int open = chests.mBronzeChestData().mOpenSeconds;
    REQUIRE(open > 10);
    DailyAllowances& times = Manager<DailyAllowances>();
    const int64_t now = Calendar::GetTimeStamp(false);
    struct Case {
        int64_t stamp;
        int left;
    };
    // A stamp of -1 means no chest was won. A chest five seconds overdue reads 0, not -5.
    for (const Case c : {Case{-1, -1}, Case{now - 10, open - 10}, Case{now - open - 5, 0}}) {
        CAPTURE(c.stamp);
        times.mBronzeChestTimeStamp = c.stamp;
        CHECK(chests.RemainingBronzeChestTime() == c.left);
        CHECK(chests.ReamingBronzeChestTimeStr() == (c.left < 0 ? "--:--:--" : Calendar::FormatTimeHMS(c.left)));
    }
    // Every group gives one award.
    CHECK(chests.mGoldChestData().GetAwards().size() == chests.mGoldChestData().mAwards.size());
}

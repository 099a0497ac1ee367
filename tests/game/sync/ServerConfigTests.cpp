/*
 * Timed windows, their delayed re-checks, ranking records, batched upgrades and the activity list
 * are driven here with times set around the engine's fixed start. The usual path is that a list of
 * windows arrives, the picker chooses one and names the moment to ask again, and DelayedActions
 * holds a named timer for it. RunSeconds moves the game's time on, so waiting costs no real time.
 * Times are in milliseconds, except those the lucky chest receives in seconds.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "game/session/DelayedActions.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Rankings.h"
#include "game/sync/TimeIntervals.h"
#include "game/sync/TimedEventChecks.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/UpgradeBatches.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr uint64_t kNow = TestEngine::kStartUtcMillis;
constexpr uint64_t kSecond = 1000;
constexpr uint64_t kDay = 86'400'000;

// The same picker serves every row of the case, so BeginAddTimeIntervalData has to come first to
// start a new list. Windows are added under their position, so the result is an index into the
// given vector, or -1 for none. The time to ask again comes back through recheck.
int Pick(std::vector<std::pair<uint64_t, uint64_t>> windows, uint64_t& recheck) {
    TimeIntervals& intervals = Running<TimeIntervals>();
    intervals.BeginAddTimeIntervalData();
    for (size_t i = 0; i < windows.size(); ++i) {
        intervals.AddTimeIntervalData(static_cast<int>(i), windows[i].first, windows[i].second);
    }
    return intervals.GetCurrentVaildTimeIntervalDataIndex(recheck);
}

}  // namespace

// Among running windows the latest end wins, and the re-check falls on that end. With none
// running, a window opening in two days is chosen but one in six days is not, though its start is
// still the re-check time. When the ended window is all there is, the re-check is 0. Equal ends
// favour the later entry among running windows and the first among ended ones.
TEST_CASE("the picker prefers a running window, then one that opens within days, then the last to end") {
    NewPlayer game;
    struct Case {
        const char* name;
        std::vector<std::pair<uint64_t, uint64_t>> windows;
        int index;
        uint64_t recheck;
    };
    const uint64_t t = kNow;
    const Case cases[] = {
        {"empty", {}, -1, 0},
        {"latest end among running",
         {{t - 8 * kSecond, t + 2 * kSecond}, {t - 3 * kSecond, t + 12 * kSecond}},
         1,
         t + 12 * kSecond},
        {"same end: the later one",
         {{t - 8 * kSecond, t + 2 * kSecond}, {t - 6 * kSecond, t + 2 * kSecond}},
         1,
         t + 2 * kSecond},
        {"bounds are inclusive", {{t, t + kSecond}}, 0, t + kSecond},
        {"upcoming in two days", {{t - 2 * kDay, t - kDay}, {t + 2 * kDay, t + 3 * kDay}}, 1, t + 2 * kDay},
        {"upcoming in six days gives the ended one",
         {{t - 2 * kDay, t - kDay}, {t + 6 * kDay, t + 7 * kDay}},
         0,
         t + 6 * kDay},
        {"two ended with one end: the first", {{t - 3 * kDay, t - kDay}, {t - 2 * kDay, t - kDay}}, 0, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Starts at a value no row expects, so the rows that want 0 show that the picker writes it
        // and does not leave the argument alone.
        uint64_t recheck = 99;
        CHECK(Pick(c.windows, recheck) == c.index);
        CHECK(recheck == c.recheck);
    }
}

TEST_CASE("a feature's re-check goes by name, fires five seconds late, and a past time cancels it") {
    NewPlayer game;
    DelayedActions& timers = Manager<DelayedActions>();
    int first = 0, second = 0;
    // With the five seconds added, this one would fire at 7 s and the next at 8 s. Nothing has
    // fired at 7.5 s, so the second registration under the same name replaced the first, and at 9
    // s only the second has run.
    timers.RegisterTimeEvent("Feature", kNow + 2 * kSecond, [&] { ++first; });
    timers.RegisterTimeEvent("Feature", kNow + 3 * kSecond, [&] { ++second; });
    game.RunSeconds(7.5);
    CHECK(first + second == 0);
    game.RunSeconds(1.5);
    CHECK(first == 0);
    CHECK(second == 1);

    timers.RegisterTimeEvent("Feature", static_cast<int64_t>(kNow) + 60 * kSecond, [&] { ++second; });
    // The time already lies in the past, so it fires nothing and also removes the timer just
    // registered for 60 s ahead.
    timers.RegisterTimeEvent("Feature", static_cast<int64_t>(kNow) - 60 * kSecond, [&] { ++second; });
    CHECK_FALSE(timers.HasDelayEvent("Feature"));
    // 70 s goes beyond the 65 s at which the cancelled timer would have fired.
    game.RunSeconds(70);
    CHECK(second == 1);
}

TEST_CASE("windows of 10-20 s and 15-30 s choose the second at 18 s and ask again near 35 s") {
    NewPlayer game;
    TimedRefreshInfoManager::GetInstance()->InitTimedRefreshInfo(R"({"christmas":3})", 30, "");
    // Puts the present at 18 s on the scale of the two windows, so both are running and the one
    // ending at 30 s wins over the one ending at 20 s.
    const uint64_t zero = kNow - 18 * kSecond;
    SharedList<Christmas> windows;
    for (const auto [start, end] : {std::pair{10, 20}, std::pair{15, 30}}) {
        auto& window = windows.emplace_back(std::make_shared<Christmas>());
        window->set_starttime(zero + start * kSecond);
        window->set_endtime(zero + end * kSecond);
    }
    RefreshWatch redraw("CheckChristmasData");
    Running<TimedEventChecks>().CheckChristmasDatas(windows, false);
    CHECK(Running<TimedOffers>().mChristmasData == windows[1]);
    CHECK(redraw.Texts() == std::vector<std::string>{"noPop"});
    // The chosen window ends in 30 - 18 = 12 s, and the timer's five seconds make 17 s, which is
    // 35 s on the windows' scale.
    CHECK(Manager<DelayedActions>().mRegisterTimeCountDownTimes.at("ChristmasData") == 17 * kSecond);
    // One second past the timer. Both windows have ended by then, so the re-check has nothing
    // further to wait for and registers no new timer.
    game.RunSeconds(18);
    CHECK_FALSE(Manager<DelayedActions>().HasDelayEvent("ChristmasData"));
}

TEST_CASE("the lucky chest's times are made milliseconds once, on copies of its own") {
    NewPlayer game;
    auto chest = std::make_shared<LuckyChestConfig30>();
    chest->set_starttime(static_cast<int64_t>(kNow / 1000) - 60);
    chest->set_endtime(static_cast<int64_t>(kNow / 1000) + 60);
    const SharedList<LuckyChestConfig30> received{chest};
    TimedEventChecks& checks = Running<TimedEventChecks>();
    checks.CheckLuckChestConfigs(received, true);
    // The same list a second time: times converted in place would be multiplied by 1000 again
    // here.
    checks.CheckLuckChestConfigs(received, true);
    const auto& chosen = Running<TimedOffers>().mLuckChestConfig_;
    REQUIRE(chosen);
    // Seconds times 1000 give back exactly this value only because kNow is a whole number of
    // seconds; a remainder would be lost in the division above.
    CHECK(chosen->starttime() == static_cast<int64_t>(kNow) - 60'000);
    CHECK(chosen->endtime() == static_cast<int64_t>(kNow) + 60'000);
    CHECK(chest->starttime() == static_cast<int64_t>(kNow / 1000) - 60);
}

TEST_CASE("a better score keeps the time at which it was reached") {
    NewPlayer game;
    Rankings& rankings = Running<Rankings>();
    struct Case {
        Rankings::ExRankData given;
        int score;
        uint64_t time;
    };
    // Against a stored score of 100 at time 50, a score of 120 brings its own time 70. An equal
    // score takes the earlier time 40, but a time of 0 does not count as earlier. A score of 90
    // changes nothing, even with time 10. The given rank of 0 never replaces the 9.
    for (const Case& c : {Case{{120, 70, 0}, 120, 70}, Case{{100, 40, 0}, 100, 40}, Case{{100, 0, 0}, 100, 50},
                          Case{{90, 10, 0}, 100, 50}}) {
        rankings.mExRankDataDic_[3] = {100, 50, 9};
        rankings.SetRankHighestScore(3, c.given);
        CHECK(rankings.GetExRankData(3).mHighestScore_ == c.score);
        CHECK(rankings.GetExRankData(3).mTime_ == c.time);
        CHECK(rankings.GetExRankData(3).mRank_ == 9);
    }
    // Asking for an unknown ranking gives zeros and must not add an entry for it.
    CHECK(rankings.GetExRankData(4).mHighestScore_ == 0);
    CHECK_FALSE(rankings.mExRankDataDic_.contains(4));
}

TEST_CASE("the service's entry for the player is replaced by a better one, else only its place is taken") {
    NewPlayer game;
    Rankings& rankings = Running<Rankings>();
    struct Case {
        Rankings::ExRankData given, expected;
    };
    // An equal score at time 40 beats the stored time 50 and is taken whole. At time 60, or with a
    // score of 90, the stored score and time stay and only the rank is copied, giving 7 and 3.
    for (const Case& c :
         {Case{{100, 40, 7}, {100, 40, 7}}, Case{{100, 60, 7}, {100, 50, 7}}, Case{{90, 10, 3}, {100, 50, 3}}}) {
        rankings.mAllSelfRankInfo[2] = {100, 50, 9};
        rankings.AddSelfRankInfo(c.given, 2);
        const auto* stored = rankings.GetSelfRankInfo(2);
        CHECK(stored->mHighestScore_ == c.expected.mHighestScore_);
        CHECK(stored->mTime_ == c.expected.mTime_);
        CHECK(stored->mRank_ == c.expected.mRank_);
    }
}

TEST_CASE("a refused batch of three plane levels takes them back and returns the gold and the material") {
    NewPlayer game;
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    auto plane = std::make_shared<PlayerPlaneData>();
    plane->mLv_ = 7;
    batches.InitPlaneUpgradeData(plane);
    for (int press = 0; press < 3; ++press) batches.PlaneUpgrade(100, 4);
    // Read after the three presses. The refusal must bring exactly 300 more even though another
    // press follows, so a press only adds to the batch's cost and takes nothing from the wallet
    // itself.
    const int gold = Running<Wallet>().mGold;
    const int material = NewPlayer::CountOf(ItemType::eMaterialPlane);
    RefreshWatch redraw("PlaneUpgrade");

    // Copied before the request goes out, because UpgradePlaneREQ empties these fields and the
    // answer has to be settled with the old numbers: 3 levels, 300 gold and 12 material.
    const UpgradeBatches::PlaneBatch sent{plane, batches.mPlaneAddLevels, batches.mPlaneUpgradeCostGold,
                                          batches.mPlaneUpgradeCostMaterial};
    batches.UpgradePlaneREQ();
    // The batch is emptied as it goes, so a press meanwhile starts the next one.
    CHECK(batches.mPlaneAddLevels == 0);
    batches.PlaneUpgrade(100, 4);
    UpgradeBatches::OnPlaneBatchAnswered(sent, false);

    // 7 less the 3 levels of the refused batch.
    CHECK(plane->mLv_ == 4);
    CHECK(Running<Wallet>().mGold == gold + 300);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == material + 12);
    CHECK(redraw.Texts().size() == 1);
    // The press made in between belongs to the next batch, so the refusal must leave it there.
    CHECK(batches.mPlaneAddLevels == 1);
}

TEST_CASE("an equipment window closed without a press lets its next action go on at once") {
    NewPlayer game;
    bool stands = false;
    // With no press there is nothing to send, so the callback runs inside the call and reports
    // success. The flag starts as false to show that it ran.
    Manager<UpgradeBatches>().UpgradeEqREQ([&](bool ok) { stands = ok; });
    CHECK(stands);
    CHECK(UpgradeBatches::RefundMaterialOf(GoodType::eAmor) == ItemType::eMaterialAmor);
    CHECK(UpgradeBatches::RefundMaterialOf(GoodType::eMicrochip) == ItemType::eMaterialChip);
}

TEST_CASE("activities keep the earlier of one kind and lose what the table lacks or has ended") {
    NewPlayer game;
    SharedList<Activity> list;
    const auto add = [&](uint32_t kind, uint64_t start, uint64_t end) {
        auto& activity = list.emplace_back(std::make_shared<Activity>());
        activity->set_activityid(kind);
        activity->set_starttime(start);
        activity->set_endtime(end);
        activity->set_distributetype(1);
        return activity;
    };
    // The later start is listed first, so keeping whichever of a kind comes first would fail the
    // check below.
    add(2, kNow + 100, kNow + kDay);
    const auto earlier = add(2, kNow + 50, kNow + kDay);
    add(999, kNow, kNow + kDay);
    // Ended one millisecond ago, which is enough to drop it.
    add(3, kNow - kDay, kNow - 1);
    RefreshWatch redraw("RefreshActivities");
    Running<ActivitySchedule>().CheckActivities(list);
    // The lists are compared by pointer: the schedule holds the received object itself, unlike the
    // lucky chest, which is copied. Its start still lies ahead, so an activity need not be running
    // to be kept.
    CHECK(Running<ActivitySchedule>().Activities() == SharedList<Activity>{earlier});
    CHECK(redraw.Texts().size() == 1);
    CHECK(Manager<DelayedActions>().HasDelayEvent("ActivityData"));
}

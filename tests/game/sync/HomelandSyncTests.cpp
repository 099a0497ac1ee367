/*
 * Checks how homeland and errand data from the server reach the managers that the game reads, and
 * how the catalogue builds chests and the rank ladder from its tables. Most cases set the state
 * they depend on first, make one call, and then read the results from several managers, since a
 * single player message updates standing, record, offers and delayed actions. The ladder case
 * compares two views of the same ranks, the map by row and the list as shown.
 */
#include <doctest/doctest.h>

#include "data/homeland/HomelandRankData.h"
#include "data/tasks/DelegateTaskData.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/sync/Delegations.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "protocol/common/Homeland.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Delegation.h"

namespace {

// The fixed end time of 99 is an easy value to recognise once it has been copied into the listed
// errand.
std::shared_ptr<DelegateTaskItem> Task(uint32_t id, std::vector<uint32_t> planes) {
    auto task = std::make_shared<DelegateTaskItem>();
    task->set_id(id);
    for (const uint32_t plane : planes) task->add_planeids(plane);
    task->set_endtime(99);
    return task;
}

}  // namespace

TEST_CASE("an errand that the table lacks is not listed, but its planes stay busy") {
    NewPlayer game;
    Delegations& errands = Running<Delegations>();
    // The row is looked up by name, so inserting rows in the table does not break the case.
    const int row = NewPlayer::Row(tables::Delegation::kTable, "TierB_Tow");
    REQUIRE(errands.GetDelegateDataByIndex(row));
    CHECK(errands.GetDelegateDataByIndex(row)->mType_ == DelegateTaskType::TypeB);
    CHECK(errands.GetDelegateDataByIndex(10'000) == nullptr);

    // A task id is the base plus the table row. The second id points to row 9999, which has no
    // errand, so its plane 7 can be found busy but not in a listed errand.
    errands.CheckDelegateTaskData(
        {Task(Delegations::kTaskIdBase + row, {3, 4}), Task(Delegations::kTaskIdBase + 9999, {7})});
    REQUIRE(errands.mDelegateTaskDataList.size() == 1);
    const DelegateTaskData& listed = *errands.mDelegateTaskDataList.front();
    CHECK(listed.TaskId == static_cast<int>(Delegations::kTaskIdBase) + row);
    CHECK(listed.EndTime == 99);
    CHECK(listed.PlaneIds == std::vector<uint32_t>{3, 4});
    CHECK(errands.GetDelegateDataByIndex(row)->PlaneIds.empty());  // the table's own record is left alone
    for (const uint32_t plane : {3u, 4u, 7u}) CHECK(errands.IsPlaneUsedDelegate(plane));
    CHECK_FALSE(errands.IsPlaneUsedDelegate(5));

    // An empty list replaces the earlier one, which frees the planes.
    errands.CheckDelegateTaskData({});
    CHECK_FALSE(errands.IsPlaneUsedDelegate(3));
}

TEST_CASE("the cannon chests show their cannons and goods, with counts from least to most") {
    NewPlayer game;
    HomelandCatalogue& homeland = Running<HomelandCatalogue>();
    REQUIRE(homeland.GetHomelandCannonBoxData(0));
    CHECK(homeland.GetHomelandCannonBoxData(5) == nullptr);
    REQUIRE_FALSE(homeland.mLinkGoodsDataList_.empty());
    REQUIRE(homeland.GetRandomCannonData());

    // The two values are the least and the most: {3, 3} can yield just 3, while {1, 2} yields 1 or
    // 2. The drawn goods carry the one number chosen in place of the pair.
    homeland.mLinkGoodsDataList_ = {{11, 4, {3, 3}}, {11, 5, {1, 2}}};
    // The count is drawn at random, so repeated draws check that it stays within its range; they
    // do not demand that both numbers turn up.
    for (int draw = 0; draw < 20; ++draw) {
        const auto goods = homeland.GetCannonBoxGoods();
        REQUIRE(goods.size() == 2);
        CHECK(goods[0].values == std::vector<int>{3});
        CHECK((goods[1].Value(0) == 1 || goods[1].Value(0) == 2));
    }
    // With nothing to choose from, the draw must give an empty result instead of indexing into an
    // empty list.
    homeland.mLinkCannonDataList_.clear();
    CHECK_FALSE(homeland.GetRandomCannonData());
}

TEST_CASE("the homeland record ranks with the old highest score, and a pass that opens soon is the current one") {
    NewPlayer game;
    HomelandStanding& standing = Manager<HomelandStanding>();
    const auto& ranks = Running<HomelandCatalogue>().mHomelandRankDataDic_;
    REQUIRE(ranks.size() > 2);
    // The old highest score must be known before the message arrives, because the rewards are
    // judged by it and not by the new 1000000.
    standing.mHL_HightRankScore_ = 0;
    // A pending re-fetch, due in 60000 ms, is planted so that its removal can be seen below.
    Manager<DelayedActions>().RegisterTimeEvent("HomelandData", Calendar::GetTimeStamp(true) + 60'000, [] {});

    auto player = std::make_shared<HomelandPlayer>();
    player->set_rankscore(150);
    player->set_highestscore(1'000'000);
    player->set_dailyattack(2);
    player->add_gotrankarray(0);
    HLBattlePassConfig& soon = *player->add_homelandbattlepassconfigs();
    const uint64_t now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // A day is 86400000 ms, so the pass opens in three days and ends in ten. It has not begun, yet
    // it must be taken as the current one.
    soon.set_starttime(now + 3 * 86'400'000ull);
    soon.set_endtime(now + 10 * 86'400'000ull);
    soon.set_battlepassseasion(4);
    Running<HomelandSync>().CheckHomelandPlayer(player);

    CHECK(standing.mHLRankScore_ == 150);
    CHECK(standing.mHL_HightRankScore_ == 1'000'000);
    // The daily attacks in the message are what the record keeps as the free entries used for this
    // check, 2 here.
    CHECK(Manager<HomelandRecord>().mHLFreeEnterGameTimes_ == 2);
    // Only the ranks that the old highest score of 0 reached.
    for (const uint32_t reward : standing.mHL_RankRewards) CHECK(ranks.at(static_cast<int>(reward))->mPoint_ <= 0);
    CHECK_FALSE(Manager<DelayedActions>().HasDelayEvent("HomelandData"));  // a pass end of 0 cancels the re-fetch

    REQUIRE(Running<TimedOffers>().mHLBattlePassConfig_);
    CHECK(Running<TimedOffers>().mHLBattlePassConfig_->battlepassseasion() == 4);
    // Taking a pass also registers a delayed event of its own.
    CHECK(Manager<DelayedActions>().HasDelayEvent("HomeLandBattlePass"));

    // A null player must leave the standing as the last message set it.
    Running<HomelandSync>().CheckHomelandPlayer(nullptr);
    CHECK(standing.mHLRankScore_ == 150);
}

TEST_CASE("the homeland ladder runs from the top down, its one league line followed by the line's strip") {
    NewPlayer game;
    const HomelandCatalogue& homeland = Running<HomelandCatalogue>();
    const auto& ladder = homeland.mHomeLadderDatatList_;
    const auto& ranks = homeland.mHomelandRankDataDic_;
    int lines = 0, highest = 0, lastLine = 0;
    for (const auto& [row, rank] : ranks) {
        // Highest points and the line are worked out here from the ranks themselves, to be
        // compared at the end with the values the catalogue holds.
        highest = std::max(highest, rank->mPoint_);
        if (rank->mPartingLine_) ++lines, lastLine = rank->mPoint_;
    }
    // The window draws one line, its strip and the floating strip at that line's points.
    CHECK(lines == 1);
    CHECK(ranks.size() == 21);  // the first, the first admiral and the last are reported by their rows
    // The extra entry is the strip: 21 ranks give 22 entries. REQUIRE keeps the indexing below
    // within the list.
    REQUIRE(ladder.size() == ranks.size() + 1);
    CHECK(ladder.front()->mUIType == HomelandRankData::eTopRank);
    // The map is ordered by row, so its last entry is the top tier. Both sides are the same
    // object, not a copy.
    CHECK(ladder.front() == std::prev(ranks.end())->second);
    // The top tier's row shows at least 8000 points, so its tier asks at least that.
    CHECK(ladder.front()->mPoint_ >= 8000);
    for (size_t at = 1; at < ladder.size(); ++at) {
        CAPTURE(at);
        if (ladder[at]->mUIType != HomelandRankData::ePartingLine) {
            // Every tier is below the one above it, the strip aside.
            const size_t above = ladder[at - 1]->mUIType == HomelandRankData::ePartingLine ? at - 2 : at - 1;
            // A strip repeats the points of the rank above it, so comparing against the strip's
            // neighbour two places up tests the real tier. Elsewhere the entry directly above is
            // used.
            CHECK(ladder[at]->mPoint_ < ladder[above]->mPoint_);
            continue;
        }
        // A strip must directly follow the rank that carries the line and show the same points.
        CHECK(ladder[at - 1]->mPartingLine_);
        CHECK(ladder[at]->mPoint_ == ladder[at - 1]->mPoint_);
    }
    CHECK(homeland.mHL_RankLineScore_ == lastLine);
    CHECK(homeland.mHL_RankMaxScore_ == highest);
}

TEST_CASE("a ladder's tier is claimable once the best score reaches it, and not before") {
    NewPlayer game;
    HomelandStanding& standing = Manager<HomelandStanding>();
    // The current score is set below the best one so that the two can be told apart: a tier asking
    // 1200 would be offered by the best score of 1300 but not by 1100.
    standing.mHLRankScore_ = 1100;
    standing.mHL_HightRankScore_ = 1300;
    // Offers and claimed tiers are emptied, as a leftover in either list could change what is
    // offered.
    standing.mHL_RankRewards.clear();
    standing.mGotRankArray_.clear();
    // This call fills the reward list that the loop reads, so it has to come first.
    REQUIRE(standing.isHaveHLRankRewards());
    for (const auto& [row, rank] : Running<HomelandCatalogue>().mHomelandRankDataDic_) {
        CAPTURE(rank->mPoint_);
        const bool offered =
            std::ranges::count(standing.mHL_RankRewards, static_cast<uint32_t>(rank->mRewardIndex_)) > 0;
        // Comparing both truth values tests each tier in both directions: reached ones must be
        // offered, and higher ones must not be.
        CHECK(offered == (rank->mPoint_ <= 1300));
    }
}

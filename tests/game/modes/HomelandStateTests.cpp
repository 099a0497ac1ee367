/*
 * Covers the homeland mode: owned items, layouts, boosters, the boss they strengthen, the pass and
 * the ranks. Most cases feed messages or plain lists into a manager and query the result. Some
 * effects cross managers: fire level and boss strength depend on the boosters set before, and a
 * claimed pass reward lands in the stock. Lists may come repeated, empty or with lengths that do
 * not match, and the cases pin down what then stays.
 */
#include <doctest/doctest.h>

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandRankData.h"
#include "data/items/ItemData.h"
#include "game/flow/waves/HomelandWaves.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "protocol/common/Homeland.pb.h"
#include "support/game/NewPlayer.h"

namespace {

using enum ItemType;

constexpr uint64_t kOver = 1, kRunning = 9'000'000'000;

// An id is 110000 plus the item type's number, and end times belong to the ids by position.
// Without ownBase the other base's list is filled, with it the player's own.
void SetBoosters(std::vector<ItemType> items, std::vector<uint64_t> endTimes, bool ownBase = false) {
    std::vector<uint32_t> ids;
    for (const ItemType item : items) ids.push_back(110000 + static_cast<int>(item));
    Manager<HomelandBoosters>().CheckBoosterList(ids, endTimes, ownBase);
}

}  // namespace

TEST_CASE("the homeland's stock follows the server's items, and a second login does not double it") {
    NewPlayer game;
    HomelandStock& stock = Manager<HomelandStock>();
    RewardItems items;
    HLPlatformItem& platform = *items.add_platformarray();
    // The middle digits name the platform: 110'002'001 is asked for below as 2.
    platform.set_itemid(110'002'001);
    platform.set_level(4);
    platform.set_count(1);
    HLCannonItem& cannon = *items.add_cannonarray();
    cannon.set_itemid(111'005'003);
    cannon.set_count(2);
    for (int login = 0; login < 2; ++login) {
        stock.SetHLItemData(items.platformarray(), items.cannonarray(), items.bossplanearray());
    }
    // Four entries although one platform was sent, so the length says nothing about ownership.
    CHECK(stock.mHLPlatformDataList_.size() == 4);
    CHECK(stock.IsHaveHLPlatformData(2));
    CHECK_FALSE(stock.IsHaveHLBossData(0));
    CHECK(HomelandConverters::ConvertTo(*stock.mHLPlatformDataList_[2]).level() == 4);
    CHECK(HomelandConverters::ConvertTo(*stock.mHLCannonDataList_.at(0)).itemid() == cannon.itemid());

    cannon.set_count(4);
    stock.RefreshHLCannonData(items.cannonarray(), true);
    // Matches the 4 just sent; added to the 2 held before, it would be 6.
    CHECK(stock.SplitHLCannonDataByCount().size() == 4);
    // The second removal takes 4 from a count that is already 0 and must not go below it.
    for (int removal = 0; removal < 2; ++removal) stock.RefreshHLCannonData(items.cannonarray(), false);
    CHECK(stock.GetHLCannonDataById(cannon.itemid())->mCount_ == 0);
    stock.RefreshHLPlatformData(items.platformarray(), false);
    // Once removed, the platform counts as not owned, but its data can still be looked up by id.
    CHECK_FALSE(stock.IsHaveHLPlatformData(2));
    CHECK(stock.GetHLPlatformDataById(platform.itemid()));
}

TEST_CASE("a layout is ordered by deck, and an empty one clears only the raided base") {
    HomelandLayouts layouts;
    HomelandLayouts::Decks decks;
    // Position 2 comes twice, and only the later deck gets a boss, which must then be the one
    // found at 2.
    for (const int position : {2, 0, 2}) decks.Add()->set_position(position);
    decks[2].mutable_boss()->set_level(7);
    // The full list goes first, the empty one second. The empty one wipes the other player's
    // decks, while the own layout keeps what the first round brought.
    for (const auto& sent : {decks, HomelandLayouts::Decks()}) {
        layouts.RefreshHLPlatformConfigData(sent);
        layouts.RefreshHLOtherPlayerPlatformConfigData(sent);
    }
    CHECK(layouts.mHLOtherPlayerPlatformConfigDataDic_.empty());
    CHECK(layouts.mHLPlatformConfigDataDic_.begin()->first == 0);
    CHECK_FALSE(layouts.mHLPlatformConfigDataDic_.at(0)->mBossData_);
    CHECK(layouts.mHLPlatformConfigDataDic_.at(2)->mBossData_->mLv_ == 7);
    CHECK(layouts.EquipPlatformCount() == 2);
    layouts.EquipPlatformCount(-5);
    CHECK(layouts.EquipPlatformCount() == 1);
}

TEST_CASE("only the running boosters of the base that is attacked count") {
    NewPlayer game;
    HomelandBoosters& boosters = Manager<HomelandBoosters>();
    HomelandRaid::SetCurrentHomelandMode();
    const int highest = HomelandRaid::HomelandFireLevel();
    SetBoosters({eBooster_FireLimitation1, eBooster_FireLimitation2, eBooster_FireLimitation3, eBooster_Slow},
                {kOver, kRunning, kRunning, kRunning});
    // Limitations 2 and 3 are running and together cost two levels; limitation 1 is over and costs
    // nothing.
    CHECK(HomelandRaid::HomelandFireLevel() == highest - 2);
    CHECK(boosters.hasHomeLandSkill(eBooster_Slow));
    // Entries 0 and 2 are limitations 1 and 3: the numbered variants count as one type.
    CHECK(boosters.isBoosterType(*boosters.mHLOtherBoosterList_[0], *boosters.mHLOtherBoosterList_[2]));
    CHECK(boosters.GetBoosterTimeWith(static_cast<int>(eBooster_Slow)) == 7200);

    boosters.mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eTest;
    // Three items against four end times. Slow is sent as running, yet in the eTest mode
    // hasHomeLandSkill denies it.
    SetBoosters({eBooster_Slow, eBooster_Slow, eBooster_Slow}, {kRunning, kRunning, kRunning, kRunning}, true);
    CHECK(boosters.mHLBoosterDataList_.size() == 4);
    CHECK_FALSE(boosters.hasHomeLandSkill(eBooster_Slow));
    boosters.CheckShowBooster(false);
    CHECK_FALSE(boosters.mIsShowBoosterPlat);
}

TEST_CASE("boosters raise a homeland's boss one after the other, and do not overflow") {
    NewPlayer game;
    const auto boss = std::make_shared<HomelandBossData>();
    boss->mBaseAtk_ = 100;
    boss->mBaseHp_ = 2'000'000'000;
    SetBoosters({eBooster_BossAtk1, eBooster_BossAtk3, eBooster_BossBlood2, eBooster_BossAtk2},
                {kRunning, kRunning, kRunning, kOver});
    const HomelandWaves::Strength strength = HomelandWaves::StrengthOf({boss, 1});
    // Raises compound: 10% and then 40%, for example, take 100 to 110 and on to 154, while their
    // sum would give 150. The expired eBooster_BossAtk2 adds nothing.
    CHECK(strength.attack == 154);
    // From 2'000'000'000 a raise of 8% already leaves the 32-bit range, so the result is held at
    // its upper end.
    CHECK(strength.hp == INT32_MAX);
}

TEST_CASE("the homeland's pass offers the steps reached, and the paid track once it is bought") {
    NewPlayer game;
    HomelandPass& pass = Manager<HomelandPass>();
    HLBattlePassConfig config;
    for (const int score : {100, 200, 300}) {
        config.add_rewardsscores(score);
        config.add_normalrewardsgoods();
        config.add_specialrewardsgoods();
    }
    pass.SyncHomeLandBpConfig(config);
    int level = 0;
    // Score, target, and the level, which counts from 1 and names the step being worked on. At 300
    // all three steps are reached: the level becomes 4, while the target stays at 300.
    for (const auto& [score, target, reached] : {std::tuple{0, 100, 1}, {150, 200, 2}, {300, 300, 4}}) {
        pass.mHL_BattleScore_ = score;
        CHECK(pass.GetHLCurrentMaxScore(level) == target);
        CHECK(level == reached);
    }
    // The score of 300 reaches all the steps, but the paid track is not bought yet.
    CHECK(pass.ClaimableHomeLandRewards().special.empty());

    HLBattlePassData after;
    after.set_mainscore_(200);
    after.set_hadpayspecialreward_(true);
    after.add_normalrewardindexes_(0);
    RewardItems granted;
    granted.add_platformarray()->set_itemid(110'003'001);
    granted.mutable_platformarray(0)->set_count(1);
    // The reply replaces the pass's state. The score drops from 300 to 200, which reaches steps 0
    // and 1; the normal track has 0 claimed and offers 1, the paid track offers both.
    pass.OnHomeLandPassClaimed({{0}, {}}, &granted, &after);
    CHECK(Manager<HomelandStock>().IsHaveHLPlatformData(3));
    CHECK(pass.ClaimableHomeLandRewards().normal == std::vector{1});
    CHECK(pass.ClaimableHomeLandRewards().special == std::vector{0, 1});

    // Four scores against three goods in each track: such a config gives no target and nothing to
    // claim.
    config.add_rewardsscores(400);
    pass.SyncHomeLandBpConfig(config);
    CHECK(pass.GetHLCurrentMaxScore(level) == 0);
    CHECK_FALSE(pass.IsHomeLandRewardCanClaim());
}

TEST_CASE("a score on a rank's very points earns its reward, but does not show the rank yet") {
    NewPlayer game;
    HomelandStanding& standing = Manager<HomelandStanding>();
    standing.mHLRankScore_ = standing.mHL_HightRankScore_ = 200;
    standing.mGotRankArray_ = {0};
    CHECK(standing.isHaveHLRankRewards());
    standing.mGotRankArray_ = {0, 1};
    CHECK_FALSE(standing.isHaveHLRankRewards());
    // At exactly 200 the current rank is still the one of 0 points, and the next is already the
    // one of 400.
    CHECK(standing.GetHLRankNextScore()->mPoint_ == 400);
    CHECK(standing.GetHLRankCurrentScore()->mPoint_ == 0);
}

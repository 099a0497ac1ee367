/*
 * Builds stage, wave, award and expedition records from the game's data tables and checks the
 * values they derive. Small helpers turn a table row into a record through the entry point of its
 * mode, so a case needs only a row number. Cases that need odd input first change the stored cells
 * or links through TestTables and then build the record, because a record takes its values while
 * it is built. Changed cells also need a Reparse before the build, while changed links are used
 * without one.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionEventData.h"
#include "data/expedition/ExpeditionModeBoxData.h"
#include "data/items/ItemData.h"
#include "data/stages/BattleState.h"
#include "data/stages/StageAward.h"
#include "data/stages/StageData.h"
#include "support/LogWatch.h"
#include "support/data/TestTables.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/BattleState.h"
#include "tables/ExpeditionBox.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionEvent.h"
#include "tables/ExpeditionScaling.h"
#include "tables/ExpeditionWave.h"
#include "tables/FirstPlayStage.h"
#include "tables/HonorRoadEvent.h"
#include "tables/HonorRoadStage.h"
#include "tables/HonorRoadWave.h"
#include "tables/Item.h"
#include "tables/PvpWave.h"
#include "tables/Stage.h"
#include "tables/StageAward.h"
#include "tables/SupplyShop.h"
#include "tables/Wave.h"

namespace {

constexpr int kItems = tables::Item::kNumber;
// The item type's value doubles as the row in the item table, so a link to table kItems, row kGold
// means gold.
constexpr int kGold = static_cast<int>(ItemType::eGold);

StageData CampaignStage(int row) {
    StageData stage;
    stage.Init(Tables().Set(DataSet::eMain), tables::Stage::kNumber, row);
    return stage;
}

// The last argument is true for a table other than Activity, which here means the first-play
// stages. They share the activity loader and differ only by that flag.
StageData ActivityStage(int row, TableId table = tables::Activity::kTable) {
    StageData stage;
    stage.InitDataFromOrvel(Tables().Set(table.set), table.number, row, table.number != tables::Activity::kNumber);
    return stage;
}

StageData HonorRoadLevel(int row) {
    StageData stage;
    stage.InitDataFromHonorRoad(Tables().Set(DataSet::eSecond), tables::HonorRoadStage::kNumber, row);
    return stage;
}

BattleWaveData WaveOf(TableId table, int row) {
    return {Tables().Set(table.set), table.number, row, 0, 0};
}

}  // namespace

// Rows are walked in table order. A row with a negative sort id is a teaser: it stays out of the
// stages list but closes the current band.
TEST_CASE("the campaign is 43 stages in three bands, each ended by a teaser, and every award can be reached") {
    TestTables game;
    std::vector<StageData> stages;
    std::vector<size_t> teasersAfter;
    for (int row = 0; row < RowCount(tables::Stage::kTable); ++row) {
        CAPTURE(row);
        const StageData stage = CampaignStage(row);
        // A name equal to its key fails here, so each row needs a text that differs from the key.
        CHECK(stage.mName_() != stage.mNameKey_);
        // The number of teasers passed so far is the band number. The check runs before the push
        // below, so a teaser still counts to the band it closes.
        CHECK(static_cast<size_t>(stage.mStageDf_) == teasersAfter.size());
        CHECK(std::ssize(stage.mBattleWaveDataList_) == stage.mWaveCount_);
        CHECK_FALSE(stage.mDroppableDataList_.empty());
        if (stage.mSortId_ < 0) {
            teasersAfter.push_back(stages.size());
        } else {
            // Sort ids count the playable stages from 0 without gaps, and teasers take no number.
            CHECK(stage.mSortId_ == std::ssize(stages));
            stages.push_back(stage);
        }
    }
    // Each entry is the number of playable stages before a teaser, which makes bands of 15, 14 and
    // 14 stages.
    CHECK(teasersAfter == std::vector<size_t>{15, 29, 43});

    for (const auto& award : RecordsOf<StageAward>(tables::StageAward::kTable)) {
        CAPTURE(award->mIndex_);
        // An award's stage is an index into the playable stages, not a table row, since teasers
        // are left out of the list. An index past the end throws from at() and fails the case.
        CHECK(award->mWave_ <= stages.at(award->mStage_).mWaveCount_);
        CHECK(award->mDifficulty_ == stages.at(award->mStage_).mStageDf_);
        CHECK_FALSE(CreateItems(award->mAwardList_).empty());
    }
}

TEST_CASE("every row of the other modes builds its record") {
    TestTables game;
    using namespace tables;
    for (const TableId table : {Activity::kTable, FirstPlayStage::kTable}) {
        for (int row = 0; row < RowCount(table); ++row) {
            const StageData stage = ActivityStage(row, table);
            CHECK(stage.mName_() != stage.mNameKey_);
        }
    }
    for (int row = 0; row < RowCount(HonorRoadStage::kTable); ++row) CHECK(HonorRoadLevel(row).mBaseExp_ > 0);
    for (const TableId table : {Wave::kTable, ActivityWave::kTable, HonorRoadWave::kTable, PvpWave::kTable}) {
        for (int row = 0; row < RowCount(table); ++row) CHECK_NOTHROW(WaveOf(table, row));
    }
    // These counts are fixed, so adding or removing a row in one of the tables means changing its
    // number here.
    CHECK(RecordsOf<::BattleState>(tables::BattleState::kTable).size() == 14);
    CHECK(RecordsOf<ExpeditionEventData>(ExpeditionEvent::kTable).size() == 8);
    CHECK(RecordsOf<ExpeditionModeBoxData>(ExpeditionBox::kTable).size() == 3);
    CHECK(RecordsOf<ExpeditionDifficultyData>(ExpeditionDifficulty::kTable).size() == 3);
    const auto scaling = RecordsOf<ExpeditionAutoDifficultyData>(ExpeditionScaling::kTable);
    // The order may not fall from one row to the next, but equal neighbours pass.
    CHECK(std::ranges::is_sorted(scaling, {}, &ExpeditionAutoDifficultyData::mRecommendAtk_));
}

TEST_CASE("a campaign stage copes with an unknown mode, no drop list and a starter weapon") {
    TestTables game;
    namespace column = tables::Stage;
    // Row 1 must unlock a weapon as shipped. Otherwise the last check would hold even if the
    // changed cell had no effect.
    REQUIRE(CampaignStage(1).mUnlockWeapon);
    TestTables::StoredCell(column::Mode, 1) = "4";
    TestTables::StoredCell(column::Drops, 1) = "";
    TestTables::StoredCell(column::UnlocksWeapon, 1) = "PulseBlue";
    TestTables::Reparse();

    // The watch must exist before the stage is built, since the message is logged during Init.
    const LogWatch warning("Index｛0｝");
    const StageData stage = CampaignStage(1);
    CHECK(stage.mGameModeType_ == GameModeType::eNormalMode);
    CHECK(stage.mDroppableDataList_.empty());
    // One message for three changed cells: the empty drop list and the starter weapon are accepted
    // without this warning.
    CHECK(warning.Count() == 1);
    CHECK_FALSE(stage.mUnlockWeapon);
}

TEST_CASE("an activity reads its clips, its kind and what follows it") {
    TestTables game;
    namespace column = tables::Activity;
    TestTables::StoredCell(column::Scene, column::row::Chase) = "a";
    // Clips are separated by a bar, so this cell gives three and the single "a" gives one, which
    // does not count as a multi-clip stage.
    TestTables::StoredCell(column::Scene, column::row::Survey) = "a|b|c";
    // The cell names the following activity, and loading turns the name into that activity's row.
    // Without a follower the result is -1.
    TestTables::StoredCell(column::ContinuesWith, column::row::Survey) = "Chase";
    TestTables::Reparse();

    const StageData single = ActivityStage(column::row::Chase), several = ActivityStage(column::row::Survey);
    CHECK_FALSE(single.mIsMulitClipStage_);
    CHECK(single.mLinkedDataID_ == -1);
    CHECK(single.mActivityType_ == ActivityType::eNormal);
    CHECK(several.mIsMulitClipStage_);
    CHECK(several.mMulitClipCount_ == 3);
    CHECK(several.mLinkedDataID_ == column::row::Chase);

    const StageData rush = ActivityStage(column::row::BossRush);
    CHECK(rush.mActivityType_ == ActivityType::eBossRush);
    CHECK(rush.mBattleWaveDataList_.at(0)->mBossRushDropSkillMTCount_ == std::pair(1, 2));
    CHECK(rush.mBattleWaveDataList_.at(0)->mIsDirectUp_);
    CHECK(ActivityStage(column::row::HitBall).mStageSkillDataTupleList_.size() == 6);
}

TEST_CASE("an honour-road level takes experience, rewards and twists from its links") {
    TestTables game;
    // Each link is a table, a row and two parameters. The gold link becomes a reward of 500, the
    // link to item 17 becomes 40 base experience and no reward, and the event link keeps its row
    // 6.
    TestTables::SetLinks(
        tables::HonorRoadStage::kTable, 0,
        {{kItems, kGold, {500, 0}}, {kItems, 17, {40, 0}}, {tables::HonorRoadEvent::kNumber, 6, {1, 2}}});
    const StageData stage = HonorRoadLevel(0);
    CHECK(stage.mBaseExp_ == 40);
    REQUIRE(stage.mRewardGoodsList_.size() == 1);
    CHECK(stage.mRewardGoodsList_[0]->mCount_ == 500);
    CHECK(stage.mHREventDataTupleList_.at(0).row == 6);
}

TEST_CASE("a wave keeps its last shop and rolls its first reward from the other links") {
    TestTables game;
    constexpr TableId kWaves = tables::Wave::kTable;
    constexpr int kShops = tables::SupplyShop::kNumber;
    // Two shop links on one wave: the later one replaces the earlier, so 64 remains. Neither
    // counts as a reward.
    TestTables::SetLinks(kWaves, 0, {{kShops, 0, {0, 0}}, {kShops, 64, {0, 0}}});
    CHECK(WaveOf(kWaves, 0).mLinkShopExpIndex_ == 64);
    CHECK_FALSE(WaveOf(kWaves, 0).mLinkFirstReward_);

    TestTables::SetLinks(kWaves, 0, {{kItems, 0, {9, 0}}, {kItems, 1, {9, 0}}, {kItems, 2, {9, 0}}});
    std::set<std::string> rolled;
    // Every build rolls again. If the three items are equally likely, the chance that 50 builds
    // miss one of them is about 5 in a billion.
    for (int i = 0; i < 50; ++i) rolled.insert(WaveOf(kWaves, 0).mLinkFirstReward_->ToGoodItemString());
    // Rows 0 to 2 come out as goods 110000 to 110002, each with a count of 1: the 9 in the links
    // does not carry over.
    CHECK(rolled == std::set<std::string>{"110000:1", "110001:1", "110002:1"});
    CHECK_FALSE(WaveOf(tables::HonorRoadWave::kTable, 0).mLinkFirstReward_);
}

TEST_CASE("only an expedition's battles have waves, sorted by difficulty, and only its beacon asks questions") {
    TestTables game;
    constexpr int kWaves = tables::ExpeditionWave::kNumber;
    // The first parameter is the difficulty, so there is one wave at 0, two at 2 and one at 3.
    // Difficulty 1 gets none, while 5, which has no link of its own, still gets one.
    const std::vector<DataLinkList> links{
        {kWaves, 0, {0, 0}}, {kWaves, 1, {2, 0}}, {kWaves, 2, {2, 0}}, {kWaves, 2, {3, 0}}};
    // Both rows get the same links, so the different answers below come from the events
    // themselves. Row 3 returns nothing even for difficulty 0, which has a link.
    for (const int row : {0, 3}) TestTables::SetLinks(tables::ExpeditionEvent::kTable, row, links);
    const auto events = RecordsOf<ExpeditionEventData>(tables::ExpeditionEvent::kTable);
    CHECK(events[0]->GetBattleWaveData(1).empty());
    CHECK(events[0]->GetBattleWaveData(2).size() == 2);
    CHECK(events[0]->GetBattleWaveData(5).size() == 1);
    CHECK(events[3]->GetBattleWaveData(0).empty());
    CHECK_FALSE(events[0]->GetRandomExpeditionModeFAQData());
    CHECK(events[6]->GetRandomExpeditionModeFAQData());
}

TEST_CASE("a timed state survives its way to the HUD") {
    CHECK(BattleStateCode{BattleStateType::ePilotSkill4, 8.f}.ToString() == "500800");
    CHECK(BattleStateCode{BattleStateType::eAtkUpAfterRecover, 0.121f}.ToString() == "13");
    CHECK(BattleStateCode::Decode(500825).kind == BattleStateType::ePilotSkill4);
    // 825 hundredths are 8.25 s, which a float holds exactly, so plain equality works.
    CHECK(BattleStateCode::Decode(500825).seconds == 8.25f);
}

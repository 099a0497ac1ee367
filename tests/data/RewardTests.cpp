/*
 * Checks the records behind shops, tasks, activities and other rewards. Some tests build a record
 * from each row of the shipped tables, to catch data that a record cannot read; the others
 * overwrite the links of one row through TestTables and trace how they turn into rewards. A link
 * names a table, a row and a list of numbers whose meaning depends on the record that reads them.
 * Each test makes its own TestTables before it touches a table.
 */
#include <doctest/doctest.h>

#include "data/activities/GrandTotalAward.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/activities/TLActivityData.h"
#include "data/activities/TrialFieldData.h"
#include "data/activities/WorldBossConversion.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/pvp/PvpChatMessage.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/rewards/PassAward.h"
#include "data/shop/DiamondShopData.h"
#include "data/shop/LevelFund.h"
#include "data/shop/SellInfo.h"
#include "data/shop/ShopEpicAwardData.h"
#include "data/tasks/DelegateTaskData.h"
#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "protocol/common/Draws.pb.h"
#include "support/LogWatch.h"
#include "support/data/TestTables.h"
#include "tables/DailyChest.h"
#include "tables/DailyTask.h"
#include "tables/Delegation.h"
#include "tables/DelegationTier.h"
#include "tables/EpicChestAward.h"
#include "tables/GemPack.h"
#include "tables/GemShelf.h"
#include "tables/GoldPack.h"
#include "tables/GrowthFund.h"
#include "tables/HonorRoadEvent.h"
#include "tables/Item.h"
#include "tables/LottoAward.h"
#include "tables/NoviceChest.h"
#include "tables/NoviceDay.h"
#include "tables/OldSeasonPass.h"
#include "tables/PvpPass.h"
#include "tables/PvpPhrase.h"
#include "tables/PvpRank.h"
#include "tables/SeasonPass.h"
#include "tables/TimedActivity.h"
#include "tables/TrialRival.h"
#include "tables/TrialUpgrade.h"
#include "tables/VeteranFund.h"
#include "tables/Weapon.h"
#include "tables/WeeklyTask.h"
#include "tables/WorldBossShelf.h"

namespace {

constexpr int kItems = tables::Item::kNumber;
constexpr int kWeapons = tables::Weapon::kNumber;
constexpr int kGold = static_cast<int>(ItemType::eGold);
constexpr int kGems = static_cast<int>(ItemType::eDiamond);

template <class Record>
Record RecordOf(int row) {
    Record record;
    record.Init(row);
    return record;
}

/// "<goods key>:<count> ..."
std::string Goods(const ItemList& items) {
    // The goods key is the table number times 10000 plus the row, so row 4 of the item table,
    // number 11, with a count of 70 reads "110004:70".
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item->ToGoodItemString());
    return Join(texts, " ");
}

}  // namespace

TEST_CASE("every row of the shop's tables builds its record") {
    TestTables game;
    using namespace tables;
    CHECK(RecordsOf<GoldSellInfo>(GoldPack::kTable).size() == 3);
    CHECK(RecordsOf<DiamondSellInfo>(GemPack::kTable).size() == 6);
    CHECK(RecordsOf<DiamondShopData>(GemShelf::kTable).size() == 4);
    for (const auto& award : RecordsOf<ShopEpicAwardData>(EpicChestAward::kTable)) CHECK(award->mRandEquipData_);
    CHECK_NOTHROW(RecordsOf<LevelFund>(GrowthFund::kTable));
    // This second table is read by the same record type through InitNew, so its records are built
    // by hand here.
    for (int row = 0; row < RowCount(VeteranFund::kTable); ++row) CHECK_NOTHROW(LevelFund().InitNew(row));
    // Pass steps come in whole blocks of 32; one row too many or too few fails here.
    CHECK(RecordsOf<PassAward>(SeasonPass::kTable).size() % 32 == 0);
    for (int row = 0; row < RowCount(OldSeasonPass::kTable); ++row) CHECK_NOTHROW(PassAward().Init(row, true));
}

TEST_CASE("every row of the tasks and activities builds its record, and leaves no reward out") {
    TestTables game;
    using namespace tables;
    // Set up before the first record is built, since the count at the end has to cover all the
    // tables below.
    const LogWatch leftOut("A reward is left out");
    const auto checkKindsDiffer = [](const auto& tasks) {
        std::set<DailyTaskType> kinds;
        // insert reports false in its second member for a kind already seen, so two tasks of one
        // kind fail.
        for (const auto& task : tasks) CHECK(kinds.insert(task->mDailyTaskType_).second);
        CHECK(kinds.contains(DailyTaskType::eLogin));
    };
    checkKindsDiffer(RecordsOf<DailyTaskData>(DailyTask::kTable));
    checkKindsDiffer(RecordsOf<WeekTaskData>(WeeklyTask::kTable));
    CHECK_NOTHROW(RecordsOf<DailyExpAward>(DailyChest::kTable));
    CHECK(RecordsOf<TaskIntegralData>(NoviceChest::kTable).size() == 4);
    for (const auto& day : RecordsOf<NoviceTaskData>(NoviceDay::kTable)) {
        CHECK(day->mDailyWelfare_.at(0)->mTaskType_ == NoviceSevenDayTaskType::NST_eLoginIn);
        CHECK(day->mWelfareGift_.at(1)->mTaskType_ == NoviceSevenDayTaskType::NST_eHalfPriceGift);
    }
    // A delegation is built only with the tiers that link to it, because its rewards depend on
    // both. The last argument is the hours.
    for (int tier = 0; tier < RowCount(DelegationTier::kTable); ++tier) {
        for (const auto& link : Links(DelegationTier::kTable, tier)) DelegateTaskData().Init(link.row, tier, 1);
    }
    CHECK(RecordsOf<GrandTotalAward>(LottoAward::kTable).size() == 5);
    CHECK(RecordsOf<WorldBossConversion>(WorldBossShelf::kTable).size() == 4);
    CHECK(RecordsOf<HonorRoadEventData>(HonorRoadEvent::kTable).back()->mEventType_ == HonorRoadEventType::eRevive);
    CHECK(RecordsOf<TLActivityData>(TimedActivity::kTable).size() == 15);
    CHECK_NOTHROW(RecordsOf<TrialFieldUpgradeData>(TrialUpgrade::kTable));
    CHECK_NOTHROW(RecordsOf<TrialFieldRankAIData>(TrialRival::kTable));
    // Only the last row is looked at, so the order of the rows matters: the catch-all phase has to
    // close the table.
    CHECK(RecordsOf<PvpRankScoreData>(PvpRank::kTable).back()->mRankPhasesType_ == PvpRankPhasesType::eOther);
    // The inner brackets are needed because CHECK cannot take apart an expression joined by &&.
    for (const auto& step : RecordsOf<PvpBattlePass>(PvpPass::kTable))
        CHECK((step->mNormalAward_ && step->mTokenAward_));
    for (int row = 0; row < RowCount(PvpPhrase::kTable); ++row) CHECK_NOTHROW(PvpChatMessage{row});
    CHECK(leftOut.Count() == 0);
}

TEST_CASE("a pass step keeps the last reward of each track") {
    TestTables game;
    constexpr TableId kPass = tables::SeasonPass::kTable;
    // The numbers are the count, the track (0 normal, 1 token) and, for the token track, whether
    // the tag shows. Gold comes twice on the normal track, so its 2 replaces the 1.
    TestTables::SetLinks(kPass, 0, {{kItems, kGold, {1, 0}}, {kItems, kGems, {50, 1, 1}}, {kItems, kGold, {2, 0}}});
    const auto step = RecordOf<PassAward>(0);
    CHECK(step.mNormalAward_ == Reward{kItems, kGold, 2});
    CHECK(step.mTokenAward_ == Reward{kItems, kGems, 50});
    CHECK(step.mIsShowTag_);

    // A token link must carry the third number. The normal links above do without it, but here
    // reading it throws.
    TestTables::SetLinks(kPass, 0, {{kItems, kGems, {50, 1}}});
    CHECK_THROWS_AS(RecordOf<PassAward>(0), std::out_of_range);
}

TEST_CASE("a delegation shows ranges, and pays each outcome its own counts") {
    TestTables game;
    // Each link's numbers are its counts for plain, big and super success, in that order.
    TestTables::SetLinks(tables::Delegation::kTable, 0,
                         {{kItems, 0, {2, 5, 9}}, {kItems, 1, {0, 5, 0}}, {kItems, kGold, {0, 0, 70}}});
    DelegateTaskData task;
    task.Init(0, 5, 3);
    task.TaskId = 12;
    CHECK(task.mType_ == DelegateTaskType::TypeC);
    // A range is packed as lowest * 100000 + highest: 2 to 9 becomes 200009. Item 1 has no count
    // for plain success, so its lowest is 0 and a bare 5 remains.
    CHECK(Goods(task.mShowRewards_) == "110004:100013750 110000:200009 110001:5");
    // A count of 0 leaves the item out of that outcome, so only item 0 is paid here.
    CHECK(Goods(task.mSuccessRewards_) == "110000:2");
    CHECK(Goods(task.mBigSuccessRewards_) == "110000:5 110001:5");
    CHECK(Goods(task.mSuperSuccessRewards_) == "110000:9 110004:70");
    CHECK(task.Clone()->mHours_ == 3);
    // A copy keeps the hours but not the id, which belongs to the one task it was set on.
    CHECK(task.Clone()->TaskId == 0);
}

TEST_CASE("every reward that a cruise promises comes with its plain success, so that no range starts at nought") {
    TestTables game;
    using namespace tables;
    for (int tier = 0; tier < RowCount(DelegationTier::kTable); ++tier) {
        for (const auto& link : Links(DelegationTier::kTable, tier)) {
            DelegateTaskData task;
            task.Init(link.row, tier, 1);
            CAPTURE(task.mNameKey_);
            // Dividing by the factor gives back the low end of the range: 200009 gives 2, while a
            // bare 5 gives 0 and fails.
            for (const auto& shown : task.mShowRewards_) CHECK(shown->mCount_ / DelegateTaskData::kRangeFactor >= 1);
        }
    }
}

TEST_CASE("an epic chest's prize ends at its first plain item") {
    TestTables game;
    // The item in the middle closes the prize: weapon 2 before it is listed, weapon 3 after it is
    // not, and the item itself becomes the random equipment.
    TestTables::SetLinks(tables::EpicChestAward::kTable, 0, {{kWeapons, 2, {}}, {kItems, 9, {}}, {kWeapons, 3, {}}});
    const auto award = RecordOf<ShopEpicAwardData>(0);
    CHECK(award.mEquipList_.size() == 1);
    CHECK(award.mRandEquipData_->mItemType_ == ItemType::eRandEquip1);
}

TEST_CASE("the lottery's two prizes come from the server, with the level's place as the count") {
    TestTables game;
    // Without the server's lottery there is no prize to show, and the list stays empty rather than
    // failing.
    CHECK(RecordOf<GrandTotalAward>(1).mAwardList_.empty());

    const auto lotto = game.facts.lotto = std::make_shared<EpicLotto>();
    CHECK(Goods(RecordOf<GrandTotalAward>(1).mAwardList_) == "30002:1");
    CHECK(Goods(RecordOf<GrandTotalAward>(4).mAwardList_) == "30003:1");

    // The number splits into table 4, row 5 and level 003, hence goods key 40005 with a count of
    // 3. The records share the lottery object, so those built from now on see the addition.
    lotto->add_equipments1(4005003);
    lotto->add_equipments2(99001000);
    const ItemList prize = RecordOf<GrandTotalAward>(1).mAwardList_;
    REQUIRE(Goods(prize) == "40005:3");
    // The 3 went into the count only; the piece itself stays at level 1.
    CHECK(std::dynamic_pointer_cast<BaseEquipmentData>(prize[0])->mLv_ == 1);
    CHECK(RecordOf<GrandTotalAward>(4).mAwardList_.empty());
}

TEST_CASE("an exchange leaves out goods that do not exist, and the rest keep their places") {
    TestTables game;
    // The numbers are the price, the count of goods and the exchanges left. The first link points
    // into a table of chat phrases, which yields no goods.
    TestTables::SetLinks(tables::WorldBossShelf::kTable, 0,
                         {{tables::PvpPhrase::kNumber, 0, {1, 1, 1}}, {kItems, kGold, {20, 300, 4}}});
    const LogWatch leftOut("A reward is left out");
    const auto shelf = RecordOf<WorldBossConversion>(0).mWorldBossItemDataList_;
    CHECK(leftOut.Count() == 1);
    REQUIRE(shelf.size() == 1);
    // The index is the link's place in the row, not the place in the shortened list, so it stays 1
    // though the entry is now first.
    CHECK(shelf[0]->mIndex_ == 1);
    CHECK(shelf[0]->mConsumeCount_ == 20);
    CHECK(shelf[0]->mItemData_->mCount_ == 300);
    CHECK(shelf[0]->mRemainConversionCount_ == 4);
}

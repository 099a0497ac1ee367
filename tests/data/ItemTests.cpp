/*
 * Builds items and equipment from rows of the game's tables and checks their stats, names, saved
 * form and random contents. CreateBaseItem turns a table number and a row into a record, Visit
 * writes a record to JSON, and CreateByJsonObject or InitWithJsonObj reads it back. TestTables
 * comes first in each test, because the records draw on its tables and on its facts, such as the
 * stage reached and the suits known.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SkillEQGoodData.h"
#include "data/equipment/SuitData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/items/ItemData.h"
#include "data/rewards/TimeLimitBox.h"
#include "support/LogWatch.h"
#include "support/data/TestTables.h"
#include "tables/Crystal.h"
#include "tables/Item.h"
#include "tables/SkillModule.h"
#include "tables/Suit.h"
#include "tables/Weapon.h"

namespace {

// Looks the row up by its name, so the tests do not depend on the order of rows.
template <class Record>
std::shared_ptr<Record> Named(TableId table, std::string_view row) {
    return BaseItemData::CreateBaseItem<Record>(table.number, TestTables::Row(table, row));
}

// Adds up the counts and not the entries: one stack of ten is 10, as are ten single pieces.
int TotalCount(const ItemList& list) {
    int total = 0;
    for (const auto& record : list) total += record->mCount_;
    return total;
}

}  // namespace

TEST_CASE("the factory warns only about a row that it cannot read") {
    TestTables game;
    const LogWatch warnings("CreateBaseItem Error");
    CHECK_FALSE(BaseItemData::CreateBaseItem(6, 0));
    CHECK_FALSE(BaseItemData::CreateBaseItem<ItemData>(tables::Weapon::kNumber, 9999));
    CHECK_FALSE(BaseItemData::CreateBaseItem(tables::Item::kNumber, 9999));
    // Of the three calls just the last is logged. Table number 6 and a weapon table asked for as
    // ItemData give null in silence; a missing row in the item table is worth a warning.
    CHECK(warnings.Lines() == std::vector<std::string>{"CreateBaseItem Error typeIndex 11 dataIndex 9999"});

    const auto gold = ItemData::CreateGoldItem(100);
    // Table 11 and row 4 padded to four digits, then the count.
    CHECK(gold->ToGoodItemString() == "110004:100");
    CHECK(gold->ToString() == " Gold11:4:100");
    int calls = 0;
    gold->DoAsyncDataReady([&] { ++calls; });
    // The callback has already run when DoAsyncDataReady returns, as the data is there.
    CHECK(calls == 1);
}

TEST_CASE("equipment adds its one stat by level, rounded up") {
    TestTables game;
    TestTables::StoredCell(tables::Weapon::Attack, 0) = "100";
    TestTables::StoredCell(tables::Weapon::AttackPerLevel, 0) = "10";
    // The changed cells are text until the tables are parsed again, so this has to come before the
    // record is made.
    TestTables::Reparse();
    const auto weapon = Named<WeaponGoodData>(tables::Weapon::kTable, "PulseWhite");
    CHECK(weapon->GetAtkValue(0) == 100);
    weapon->mLv_ = 5;
    // Level 1 adds nothing, so level 5 gives 100 + 4 * 10 = 140. A bonus of 0.15 makes that 161,
    // and one of 0.001 makes 140.14, which is rounded up to 141.
    CHECK(weapon->GetAtkValue(0) == 140);
    CHECK(weapon->GetAtkValue(0.15f) == 161);
    CHECK(weapon->GetAtkValue(0.001f) == 141);
    CHECK(weapon->GetHpValue(0) == 0);
    // The colon after ItemID is a full-width one, unlike the others, and the text is compared
    // exactly.
    CHECK(weapon->ToString() == " Pulse Cannon:eWhite:3:0:1:ItemID：3000005");

    const auto module = Named<SkillEQGoodData>(tables::SkillModule::kTable, "GlacierWhite");
    CHECK(module->GetAtkValue(0) == 0);
    CHECK(module->GetHpValue(0) == module->mAdditionVal_);
}

TEST_CASE("previewed bonuses do not count, and active ones of a type add up") {
    TestTables game;
    const auto rare = Named<BaseEquipmentData>(tables::SkillModule::kTable, "ReaperBlue");
    const auto epic = Named<BaseEquipmentData>(tables::SkillModule::kTable, "ReaperPurple");
    REQUIRE(rare->mLockedExtraSkillList_.size() == 2);
    const ExtraSkill& preview = rare->mLockedExtraSkillList_.front();
    CHECK(preview.mLockIndex_ == 2);
    // The bonus that the blue piece merely previews is active on the purple one, so the purple
    // total is the blue total plus the preview. The blue total leaves the preview out.
    CHECK(epic->GetExtraSkillValue(preview.mABTtype_) ==
          rare->GetExtraSkillValue(preview.mABTtype_) + preview.mBaseVal_);
    CHECK(rare->mForgeIndex_ == epic->mDataIndex_);

    ExtraSkill tenths;
    tenths.Init(static_cast<int>(ExtraSkillType::eExtraCrystalAtkUpByKillEnemy), 0, 3, 25);
    // The value is in tenths of a percent, so 25 reads as 2.5%.
    CHECK(tenths.GetFormatDes() == "For 3 s after a kill, attack +2.5%");
}

TEST_CASE("a piece of a known suit takes its name and frame") {
    TestTables game;
    const auto weapon = Named<WeaponGoodData>(tables::Weapon::kTable, "PulsePurple");
    weapon->mSuitIndex_ = tables::Suit::row::Tempest;
    CHECK(weapon->mQualityTypeIncludeSuit_() == QualityType::eSuit);
    // The suit index alone already changes the quality, but the name stays plain until the suit is
    // among the known ones.
    CHECK(weapon->mName_() == "Pulse Cannon");
    const auto suit = RecordsOf<SuitData>(tables::Suit::kTable).at(weapon->mSuitIndex_);
    game.facts.suits[suit->mIndex_] = suit;
    CHECK(weapon->mName_() == "Tempest Pulse Cannon");
    CHECK(suit->mSuitPlaneIndex_ == 6);
}

TEST_CASE("saved records come back as they were, and unsound ones do not") {
    TestTables game;
    const auto weapon = Named<WeaponGoodData>(tables::Weapon::kTable, "PulseBlue");
    weapon->mLv_ = 5;
    weapon->mCount_ = 2;
    weapon->mSuitIndex_ = 3;
    // One more than 2 to the power of 60 does not fit a double exactly, so a detour through
    // floating point would lose the last digit.
    weapon->mPaymentTime_ = (int64_t{1} << 60) + 1;
    Json saved;
    weapon->Visit(saved);
    // Compares the whole text, so the order of the members is fixed along with their names.
    CHECK(saved.dump() == R"({"BaseItemType":1,"DataTypeIndex":3,"DataIndex":2,"Count":2,"Lv":5,"IsEquiped":false,)"
                          R"("SuitIndex":3,"PaymentTime":1152921504606846977})");

    std::shared_ptr<BaseEquipmentData> restored;
    // Goes through text, as a save does, and asks for the base type; the table number in the
    // record picks the kind of equipment.
    BaseItemData::CreateByJsonObject(Json::parse(saved.dump()), restored);
    CHECK(restored->IsSameEquipment(*weapon));
    CHECK(restored->mCount_ == 2);
    CHECK(restored->mPaymentTime_ == weapon->mPaymentTime_);
    CHECK(weapon->mNew_());
    CHECK_FALSE(restored->mNew_());

    std::shared_ptr<ItemData> item;
    // A weapon's record asked for as an item throws and does not come back as null.
    CHECK_THROWS(BaseItemData::CreateByJsonObject(saved, item));
    const LogWatch log("Load EquipmentData error 1 2");
    saved["DataTypeIndex"] = 1;
    CHECK_THROWS(BaseItemData::CreateByJsonObject(saved, restored));
    CHECK(log.Count() == 1);
    saved["Count"] = "2";
    // A count that is text gives null without an exception, although DataTypeIndex is still the 1
    // that threw above, so the members' kinds are checked before the table is used.
    BaseItemData::CreateByJsonObject(saved, restored);
    CHECK_FALSE(restored);
}

TEST_CASE("a timed box restores the members that are there") {
    TestTables game;
    TimeLimitBox box;
    box.Init(1);
    box.mState_ = TimeLimitBoxState::eTiming;
    box.mOpenTime_ = 1772452800000;
    Json saved;
    box.Visit(saved);

    TimeLimitBox restored;
    restored.InitWithJsonObj(saved);
    // A second, partial restore: members that are missing keep their values, and BoxState is
    // passed over because it is text and not a number. Just the new tag changes.
    restored.InitWithJsonObj(Json{{"BoxNewTag", false}, {"BoxState", "2"}});
    CHECK(restored.mDiamondMaxCount_ > restored.mDiamondMinCount_);
    CHECK(restored.mState_ == TimeLimitBoxState::eTiming);
    CHECK(restored.mOpenTime_ == box.mOpenTime_);
    CHECK_FALSE(restored.mNewTag_);
}

TEST_CASE("random items deal out exactly their count") {
    TestTables game;
    const auto materials = ItemData::CreateRandomUpgradeMaterialItem(10);
    const auto rowsSeen = [&](int stage, const std::function<ItemList()>& roll) {
        game.facts.reachedStage = stage;
        std::set<int> rows;
        // The expected sets are exact, so a rare row has to turn up at least once; a hundred rolls
        // of ten make a miss very unlikely.
        for (int i = 0; i < 100; ++i) {
            const ItemList list = roll();
            REQUIRE(TotalCount(list) == 10);
            for (const auto& stack : list) rows.insert(stack->mDataIndex_);
        }
        return rows;
    };
    const auto dealt = [&] { return *materials->GetRandomList(); };
    const auto split = [&] { return *materials->GetRandomItems(); };
    CHECK(rowsSeen(3, dealt) == std::set{0, 1, 2, 3});
    // Row 19 joins at stage 4 when dealt by GetRandomList, but already at stage 3 with
    // GetRandomItems below. The two have separate limits.
    CHECK(rowsSeen(4, dealt) == std::set{0, 1, 2, 3, 19});
    CHECK(rowsSeen(2, split) == std::set{0, 1, 2, 3});
    CHECK(rowsSeen(3, split) == std::set{0, 1, 2, 3, 19});

    const auto gear = ItemData::Create(ItemType::eRandEquip4, 3);
    const auto pieces = gear->GetRandomList();
    CHECK(pieces->size() == 3);
    CHECK(TotalCount(*pieces) == 3);
    // The list is drawn once and then kept, so asking again gives the same pointer;
    // GetNewRandomList draws afresh. GetRandomItem does the same through its flag, where true
    // means a new draw.
    CHECK(gear->GetRandomList() == pieces);
    CHECK(gear->GetNewRandomList() != pieces);
    const auto single = gear->GetRandomItem(false);
    CHECK(gear->GetRandomItem(false) == single);
    CHECK(gear->GetRandomItem(true) != single);
    CHECK(ItemData::CreateRandomPilotMaterialItem(1)->GetRandomList()->size() == 1);

    const auto gold = ItemData::CreateGoldItem(500);
    CHECK(TotalCount(*gold->GetRandomList()) == 500);
    CHECK(gold->GetRandomItem(false) == gold);
    // An item that is not random stands for itself, but must not store that pointer: a record
    // holding a shared pointer to itself would not be freed.
    CHECK(gold.use_count() == 1);
    CHECK_FALSE(gold->GetRandomItems());
}

TEST_CASE("sockets merge their crystals' bonuses and weigh them by level") {
    TestTables game;
    CrystalInlaidData sockets;
    sockets.Init(0);
    const auto ruby = Named<CrystalData>(tables::Crystal::kTable, "Ruby3");
    // A copy of one crystal's bonus, as the measure for the merged ones.
    const ExtraSkill bonus = ruby->mExtraSkillList_.at(0);
    sockets.EquipCrystal(0, ruby);
    sockets.EquipCrystal(2, ruby);
    // Unloading an empty socket changes nothing.
    sockets.UnloadCrystal(1);
    CHECK(sockets.mTotalLevel_ == 6);
    CHECK(sockets.mCrystalExtraSkillDic_.at(bonus.mABTtype_).mBaseVal_ == 2 * bonus.mBaseVal_);
    // The base value adds up once per crystal, giving 2, while the power is weighed by level: two
    // crystals of level 3 give 3 + 3 = 6 times the single power.
    CHECK(sockets.mCrystalExtraSkillDic_.at(bonus.mABTtype_).mPowerVal_ == 6 * bonus.mPowerVal_);
    sockets.UnloadCrystal(0);
    // Taking one crystal out leaves the other's share, so the merged bonus must shrink and not
    // vanish.
    CHECK(sockets.mCrystalExtraSkillDic_.at(bonus.mABTtype_).mBaseVal_ == bonus.mBaseVal_);
}

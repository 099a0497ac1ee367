/*
 * Walks the shipped tables and builds a record from each row, so that a bad cell or a broken link
 * between tables shows up here and not in play. Goods are made through the factory of
 * BaseItemData, the other rows directly as their record type. Beyond building, the tests compare
 * rows with each other and with the enums that name them. The last test switches the language, a
 * setting shared with other tests.
 */
#include <doctest/doctest.h>

#include <set>
#include <string>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonBoxData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/homeland/HomelandRankData.h"
#include "data/items/ItemData.h"
#include "data/items/QualityData.h"
#include "data/profile/AvatarData.h"
#include "data/rewards/TimeLimitBox.h"
#include "data/rewards/TreasureBox.h"
#include "framework/localization/Localizer.h"
#include "support/data/TestTables.h"
#include "support/framework/Language.h"
#include "tables/Armor.h"
#include "tables/Avatar.h"
#include "tables/Cannon.h"
#include "tables/CannonChest.h"
#include "tables/Chest.h"
#include "tables/Chip.h"
#include "tables/Crystal.h"
#include "tables/CrystalSockets.h"
#include "tables/ExtraSkill.h"
#include "tables/Guardian.h"
#include "tables/HomelandRank.h"
#include "tables/Item.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"
#include "tables/Platform.h"
#include "tables/Quality.h"
#include "tables/SkillModule.h"
#include "tables/Suit.h"
#include "tables/TimedBox.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

using namespace tables;

TEST_CASE("every row of goods builds its record, with an English name if it has one") {
    TestTables game;
    for (const TableId table :
         {tables::Plane::kTable, Wingman::kTable, Weapon::kTable, Armor::kTable, Chip::kTable, SkillModule::kTable,
          Item::kTable, TimedBox::kTable, Pilot::kTable, Cannon::kTable, Crystal::kTable}) {
        for (int row = 0; row < RowCount(table); ++row) {
            INFO("table ", table.number, " row ", row);
            const auto record = BaseItemData::CreateBaseItem(table.number, row);
            REQUIRE(record);
            // An empty key is allowed, as not all goods have a name, but a key that is set must
            // have a text. The inner brackets keep || out of CHECK, which cannot take it apart.
            CHECK((record->mNameKey_.empty() || Localizer::Get(record->mNameKey_, false)));

            const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record);
            // Goods that are not equipment cannot be forged, and red is the top quality, so
            // neither has a next row to compare.
            if (!piece || piece->mQualityType_ == QualityType::eRed) continue;
            // The forge index is a row of the same table. It must lead to the same piece, by name
            // key, exactly one quality higher; inserting rows in the middle of a table shifts
            // these indices.
            const auto forged = BaseItemData::CreateBaseItem<BaseEquipmentData>(table.number, piece->mForgeIndex_);
            CHECK(static_cast<int>(forged->mQualityType_) == static_cast<int>(piece->mQualityType_) + 1);
            CHECK(forged->mNameKey_ == piece->mNameKey_);
        }
    }
}

TEST_CASE("every item type names its row, and every random item gives something") {
    TestTables game;
    for (const auto& [name, row] : EnumInfo::Of(typeid(ItemType)).values) {
        // Negative values are markers without a row in the item table.
        if (row < 0) continue;
        // Dropping the leading "e" gives the row's name: eGold must have the number of the row
        // "Gold". Reordering the enum or the table alone breaks this, and code that casts a row to
        // ItemType relies on it.
        CHECK(TestTables::Row(Item::kTable, name.substr(1)) == row);
    }
    for (int row = 0; row < RowCount(Item::kTable); ++row) {
        CAPTURE(row);
        const auto item = ItemData::Create(static_cast<ItemType>(row), 1);
        const ItemList goods = *item->GetRandomList();
        REQUIRE(goods.size() == 1);
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(goods.front())) {
            // The piece is drawn at random, but its quality is fixed by the item. Goods that are
            // not equipment are not compared.
            CHECK(piece->mQualityType_ == item->mQualityType_);
        }
    }
}

TEST_CASE("every other row builds its record") {
    TestTables game;
    std::set<int> sortIds;
    for (const auto& plane : RecordsOf<PlayerPlaneData>(tables::Plane::kTable)) sortIds.insert(plane->mSortID_);
    // The set sorts the ids and drops repeats, so this proves that 0 to 14 all occur and nothing
    // else does, not that each occurs once.
    CHECK(std::ranges::equal(sortIds, std::views::iota(0, 15)));
    for (const auto& pilot : RecordsOf<PilotData>(Pilot::kTable)) CHECK(pilot->mPilotSkill_);
    for (const auto& boss : RecordsOf<HomelandBossData>(Guardian::kTable)) {
        // The description is a function that builds its text when called, so making the record
        // alone would not exercise it.
        for (const auto& bonus : boss->mLinkDataList_) CHECK_NOTHROW(bonus.mDescribe_());
    }
    // The table and the record are both named ExtraSkill, and with the using directive above a
    // bare name would be ambiguous, so each is written with its scope.
    for (int row = 0; row < RowCount(tables::ExtraSkill::kTable); ++row) {
        ::ExtraSkill skill;
        skill.Init(row, 0, 1, 2);
        // A brace left in the text means that a placeholder got no value.
        CHECK_FALSE(Contains(skill.GetFormatDes(), "{"));
    }
    CHECK(RecordsOf<QualityData>(Quality::kTable).at(4)->GetColor() == Color::Parse("#FFC53D"));
    CHECK(RecordsOf<SuitData>(Suit::kTable).size() == 12);
    CHECK(RecordsOf<CrystalInlaidData>(CrystalSockets::kTable).size() == 6);
    // The enum's last entry serves as the count, so a new treasure type needs a row of its own.
    CHECK(RecordsOf<TreasureBox>(Chest::kTable).size() == static_cast<size_t>(TreasureType::eCount));
    CHECK_NOTHROW(RecordsOf<TimeLimitBox>(TimedBox::kTable));
    CHECK_NOTHROW(RecordsOf<AvatarData>(Avatar::kTable));
    CHECK_NOTHROW(RecordsOf<HomelandPlatformData>(Platform::kTable));
    CHECK_NOTHROW(RecordsOf<HomelandRankData>(HomelandRank::kTable));
    CHECK_NOTHROW(RecordsOf<HomelandCannonBoxData>(CannonChest::kTable));
}

TEST_CASE("each of a guardian's level bonuses says what its own level adds, in every language") {
    TestTables game;
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        // The language is switched before the records are built, so both the records and their
        // texts belong to it.
        UseLanguage(language);
        for (const auto& boss : RecordsOf<HomelandBossData>(Guardian::kTable)) {
            // A fresh set for each guardian: two guardians may say the same, but two levels of one
            // may not.
            std::set<std::string> said;
            for (const auto& bonus : boss->mLinkDataList_) {
                CAPTURE(bonus.mTargetLv_);
                CHECK_MESSAGE(said.insert(bonus.mDescribe_()).second, bonus.mDescribe_());
            }
        }
    }
    // Tests elsewhere compare with English texts, so the shared setting must not stay on the last
    // language.
    UseLanguage("English");
}

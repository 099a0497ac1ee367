/*
 * Fills a piece of equipment from whichever of five tables its type index names, and saves and
 * restores the state that changes. Init finds the entry in kEquipmentTables, copies the shared
 * columns and hands the row's links to ReadLinks; derived classes run it before they read their
 * own stat columns. LoadBy belongs after Init, since it lays saved values over the fresh ones.
 * LevelValueOf turns a derived class's base and per-level numbers into a stat.
 */
#include "data/equipment/BaseEquipmentData.h"

#include "data/LevelValue.h"
#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/equipment/SuitData.h"
#include "data/skills/StageSkill.h"
#include "framework/Prelude.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/ExtraSkill.h"
#include "tables/Item.h"
#include "tables/SkillModule.h"
#include "tables/StageSkill.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

/// The columns that all five tables have, each in places of its own.
struct EquipmentTable {
    GoodType kind;
    Column<std::string> name, description, qualityName;
    Column<int> maxLevel;
    Column<RowRef> quality, forgesInto;
    Column<bool> canDismantle;
    Column<SpriteCell> icon;
    // Empty for skill modules, whose entry leaves it out.
    std::optional<Column<RowRef>> price;

    TableId Id() const { return name.table; }
};

// The order must match the members of EquipmentTable: two swapped columns of one type, such as
// name and description, would still compile.
#define SHARED_COLUMNS(T)                                                                                     \
    tables::T::Name, tables::T::Description, tables::T::QualityName, tables::T::MaxLevel, tables::T::Quality, \
        tables::T::ForgesInto, tables::T::CanDismantle, tables::T::Icon

constexpr EquipmentTable kEquipmentTables[] = {
    {GoodType::eWingman, SHARED_COLUMNS(Wingman), tables::Wingman::Price},
    {GoodType::eWeapon, SHARED_COLUMNS(Weapon), tables::Weapon::Price},
    {GoodType::eAmor, SHARED_COLUMNS(Armor), tables::Armor::Price},
    {GoodType::eMicrochip, SHARED_COLUMNS(Chip), tables::Chip::Price},
    {GoodType::eSkillEq, SHARED_COLUMNS(SkillModule)},
};

const EquipmentTable* FindTable(int number) {
    const auto* found =
        std::ranges::find(kEquipmentTables, number, [](const auto& table) { return table.Id().number; });
    return found == std::end(kEquipmentTables) ? nullptr : found;
}

}  // namespace

GoodType BaseEquipmentData::GoodTypeOf(int table) {
    const EquipmentTable* found = FindTable(table);
    return found ? found->kind : GoodType::eNone;
}

void BaseEquipmentData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mBaseItemType_ = BaseItemType::eEquipment;
    mGoodType_ = GoodTypeOf(typeIndex);
    const EquipmentTable* table = FindTable(typeIndex);
    if (!table) throw std::invalid_argument(fmt::format("table {} holds no equipment", typeIndex));

    // Without a price column the field keeps its value, which is 0 in a new piece.
    if (table->price) mSelfPriceIndex_ = Cell(*table->price, row).row;
    mNameKey_ = Cell(table->name, row);
    mDescriptionKey_ = Cell(table->description, row);
    mQualityName = Cell(table->qualityName, row);
    mQualityType_ = CellAs<QualityType>(table->quality, row);
    mForgeIndex_ = Cell(table->forgesInto, row).row;
    mLvUpMaxLvVal_ = Cell(table->maxLevel, row);
    mDismantle_ = Cell(table->canDismantle, row);
    mIconSpritePath_ = Cell(table->icon, row);
    mEquiped_ = false;
    // LoadBy clears this mark again, so a piece restored from a save does not show as new.
    mNewMark_ = true;
    ReadLinks(Links(table->Id(), row));
}

// The table that a link points to decides its meaning, and links to other tables are passed over.
// The lists are emptied first so that a second Init does not double them.
void BaseEquipmentData::ReadLinks(const std::vector<DataLinkList>& links) {
    mExtraSkillList_.clear();
    mLockedExtraSkillList_.clear();
    mDismantleList_.clear();
    for (const DataLinkList& link : links) {
        if (link.table == tables::StageSkill::kNumber) {
            mAtachSkill_ = CreateBaseItem<StageSkill>(link.table, link.row);
        } else if (link.table == tables::Item::kNumber) {
            mDismantleList_.emplace_back(link.row, link.Value(0));
        } else if (link.table == tables::ExtraSkill::kNumber) {
            // Lock index 0 means active. The rest must stay out of the active list, because
            // IsHaveExtraSkill and GetExtraSkillValue count whatever is in it.
            const ExtraSkill skill = ExtraSkill::FromLink(link);
            (skill.mLockIndex_ == 0 ? mExtraSkillList_ : mLockedExtraSkillList_).push_back(skill);
        }
    }
}

std::string BaseEquipmentData::ToString() const {
    // Table 3, row 12, level 5 gives 3012005. The parts stay readable only while row and level are
    // each below 1000.
    const uint32_t itemId = mDataTypeIndex_ * kItemIdTableFactor + mDataIndex_ * kItemIdRowFactor + mLv_;
    return fmt::format(" {0}:{1}:{2}:{3}:{4}:ItemID：{5}", mName_(), EnumName(mQualityType_), mDataTypeIndex_,
                       mDataIndex_, mCount_, itemId);
}

std::string BaseEquipmentData::mName_() const {
    // A suit whose record is not found adds no prefix.
    const auto suit = mSuitIndex_ > 0 ? Facts().Suit(mSuitIndex_) : nullptr;
    return (suit ? suit->mName_() + " " : "") + BaseItemData::mName_();
}

// Writes just what can differ from the row; the keys must stay the same as those in LoadBy.
bool BaseEquipmentData::Visit(Json& obj) const {
    BaseItemData::Visit(obj);
    json::Put(obj, "Lv", mLv_);
    json::Put(obj, "IsEquiped", mEquiped_);
    json::Put(obj, "SuitIndex", mSuitIndex_);
    json::Put(obj, "PaymentTime", mPaymentTime_);
    return true;
}

void BaseEquipmentData::LoadBy(const Json& obj) {
    BaseItemData::LoadBy(obj);
    mLv_ = json::Int(obj, "Lv").value_or(mLv_);
    // A missing key means not worn, whereas the other fields keep their present value.
    mEquiped_ = json::Bool(obj, "IsEquiped").value_or(false);
    mSuitIndex_ = json::Int(obj, "SuitIndex").value_or(mSuitIndex_);
    mPaymentTime_ = json::Long(obj, "PaymentTime").value_or(mPaymentTime_);
    mNewMark_ = false;
}

// A level value of 101 with a rise of 0.25 is 126.25 and gives 127.
int BaseEquipmentData::LevelValueOf(AdditionType stat, float rise) const {
    if (GetAdditionType() != stat) return 0;
    return CeilToInt((1.f + rise) * static_cast<float>(LevelValue(GetBaseValue(), GetChangeValue(), mLv_)));
}

// Count, worn state and new mark are left out, so a worn piece can equal a spare one.
bool BaseEquipmentData::IsSameEquipment(const BaseEquipmentData& other) const {
    return mDataTypeIndex_ == other.mDataTypeIndex_ && mDataIndex_ == other.mDataIndex_ && mLv_ == other.mLv_ &&
           mSuitIndex_ == other.mSuitIndex_;
}

bool BaseEquipmentData::IsHaveExtraSkill(ExtraSkillType type) const {
    return std::ranges::count(mExtraSkillList_, type, &ExtraSkill::mABTtype_) > 0;
}

int BaseEquipmentData::GetExtraSkillValue(ExtraSkillType type) const {
    int sum = 0;
    for (const ExtraSkill& skill : mExtraSkillList_) {
        if (skill.mABTtype_ == type) sum += skill.mBaseVal_;
    }
    return sum;
}

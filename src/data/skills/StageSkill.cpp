/*
 * Builds the battle's upgrade cards from three tables and keeps their level, strength and texts.
 * StageSkillBattle supplies the class of a card and its effect, so this code needs no knowledge of
 * those classes. A card is constructed first and then filled by the Init function that fits its
 * table; the table and row numbers later let it be copied and compared. Name and description
 * follow IsImproved, but strength follows IsImprovedValid, so forcing a version with SetIsImproved
 * changes the texts and not the value.
 */
#include "data/skills/StageSkill.h"

#include "data/Tables.h"
#include "data/stages/RowReader.h"
#include "framework/Prelude.h"
#include "framework/localization/Localizer.h"
#include "tables/Effect.h"
#include "tables/StageSkill.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

namespace column = tables::StageSkill;
using enum StageSkillType;

constexpr int kWeaponCardLevels = 4;
constexpr int kWingmanCardLevels = 2;

}  // namespace

// The enum value is also the row number in the table StageSkill.
std::shared_ptr<StageSkill> StageSkill::Create(StageSkillType type) {
    const auto skill = Construct(type);
    skill->Init(column::kNumber, static_cast<int>(type));
    return skill;
}

// The base Init comes first, since ReadEffect and LoadIcon take table and row from the inherited
// indices.
void StageSkill::Init(int typeIndex, int dataIndex) {
    BaseItemData::Init(typeIndex, dataIndex);
    const RowReader skill{GetTamriData(), typeIndex, dataIndex};
    mLv_ = 1;
    mBaseItemType_ = BaseItemType::eSkill;
    mSkillType_ = static_cast<StageSkillType>(dataIndex);
    UpdateNameAndDescribe(typeIndex, dataIndex);
    mBaseVal_ = skill[column::Value];
    mUnlockStage_ = skill[column::UnlockStage];
    mMaxLv_ = skill[column::MaxLevel];
    mSpecialId_ = skill[column::Family];
    mRecommendWeight_ = skill[column::Advice];
    mSkillSoundPath_ = Cell(column::Sound, dataIndex);
    ReadEffect();
    // A row without an improved name leaves mImprovedInfo empty, and that alone marks a card as
    // having no improved version.
    if (const std::string& name = skill[column::ImprovedName]; !name.empty()) {
        mImprovedInfo = {name, skill[column::ImprovedDescription], skill[column::ImprovedValue],
                         skill[column::ImprovedStage]};
    }
    LoadIconAsync();
}

void StageSkill::ReadEffect() {
    namespace effect = tables::Effect;
    for (const DataLinkList& link : Links(column::kTable, mDataIndex_)) {
        mLinkedEffectDataIndex_ = link.row;
        // Only links to the table Effect carry these values. With several of them, the last one's
        // stay.
        if (link.table != effect::kNumber) continue;
        mLinkedValue1_ = link.Value(0);
        mLinkedValue2_ = link.Value(1);
        mLinkedEffectRadius_ = Cell(effect::Radius, link.row);
        mLinkedDuration_ = Cell(effect::Duration, link.row);
        mLinkedIntervalTime_ = Cell(effect::Interval, link.row);
    }
}

void StageSkill::InitWeaponSkill(int typeIndex, int dataIndex) {
    BaseItemData::Init(typeIndex, dataIndex);
    mBaseItemType_ = BaseItemType::eSkill;
    // The row is one of the table Weapon and says nothing about the skill type, so the type is
    // fixed here.
    mSkillType_ = ePlayerWeaponUpgrand;
    // Other cards start at 1. This one stays at 0 until LevelUp or mValue_ raises it.
    mLv_ = 0;
    mMaxLv_ = kWeaponCardLevels;
    mWeaponIndex_ = dataIndex;
    UpdateNameAndDescribe(typeIndex, dataIndex);
    LoadWeaponIconAsync();
}

void StageSkill::InitWingmanSkill(int typeIndex, int dataIndex) {
    BaseItemData::Init(typeIndex, dataIndex);
    mBaseItemType_ = BaseItemType::eSkill;
    mSkillType_ = eWingmanUpgrand;
    mLv_ = 1;
    mMaxLv_ = kWingmanCardLevels;
    mWingmanIndex_ = dataIndex;
    UpdateNameAndDescribe(typeIndex, dataIndex);
    LoadWingmanIconAsync();
}

void StageSkill::UpdateNameAndDescribe(int typeIndex, int dataIndex) {
    // Weapons and wingmen have these in the same columns.
    const RowReader source{GetTamriData(), typeIndex, dataIndex};
    mNameKey_ = source[column::Name];
    mDescriptionKey_ = source[column::Description];
}

void StageSkill::LoadIconAsync() {
    LoadIcon("LoadIconAsync", column::Icon.index);
}

void StageSkill::LoadWeaponIconAsync() {
    LoadIcon("LoadWeaponIconAsync", tables::Weapon::Icon.index);
}

void StageSkill::LoadWingmanIconAsync() {
    LoadIcon("LoadWingmanIconAsync", tables::Wingman::Icon.index);
}

// The loader's name serves only the log. A sprite that is not found gives an empty path and still
// counts as ready, whereas an exception is logged and the record is not marked ready.
void StageSkill::LoadIcon(std::string_view loader, int column) {
    try {
        mIconSpritePath_ = GetOrvelData().GetGameDataSprite(mDataTypeIndex_, mDataIndex_, column).value_or("");
        MarkAsyncDataReady();
    } catch (const std::exception& error) {
        Log::Error("{0} {1}", loader, error.what());
    }
}

std::shared_ptr<StageSkill> StageSkill::Clone() {
    const auto copy = NewOfSameRow();
    if (!copy) return std::make_shared<StageSkill>();
    // A virtual call on the copy, so a card's class can take over fields of its own.
    copy->Clone(this);
    return copy;
}

// The table number tells which Init function filled this card, and the new record goes through the
// same one.
std::shared_ptr<StageSkill> StageSkill::NewOfSameRow() const {
    std::shared_ptr<StageSkill> copy;
    switch (mDataTypeIndex_) {
        case tables::Wingman::kNumber:
            copy = Construct(eWingmanUpgrand);
            copy->InitWingmanSkill(mDataTypeIndex_, mDataIndex_);
            return copy;
        case tables::Weapon::kNumber:
            copy = Construct(ePlayerWeaponUpgrand);
            copy->InitWeaponSkill(mDataTypeIndex_, mDataIndex_);
            return copy;
        case column::kNumber:
            return Create(mSkillType_);
        default:
            return nullptr;
    }
}

// Only strength and level are taken over here; a version forced with SetIsImproved is not.
void StageSkill::Clone(StageSkill* originSkill) {
    if (!originSkill) return;
    mBaseVal_ = originSkill->mBaseVal_;
    mLv_ = originSkill->mLv_;
    // The copy of a weapon card stays at level 0, while this lifts the origin to 1.
    originSkill->mValue_();
}

void StageSkill::LevelUp() {
    // With a limit of 4, level 3 goes to 4 and stays there; with a limit of 0, level 4 goes on to
    // 5.
    mLv_ = mMaxLv_ < 1 ? mLv_ + 1 : std::min(mLv_ + 1, mMaxLv_);
}

bool StageSkill::Equals(const StageSkill* other) const {
    return other && typeid(*this) == typeid(*other) && mDataTypeIndex_ == other->mDataTypeIndex_ &&
           mDataIndex_ == other->mDataIndex_ && mLv_ == other->mLv_;
}

std::string StageSkill::mName_() const {
    if (!mImprovedInfo || !IsImproved()) return BaseItemData::mName_();
    const std::string& key = mImprovedInfo->mImprovedVersionName;
    // Init makes no info without a name key; if one is set elsewhere, the card shows its ordinary
    // name with a plus.
    return key.empty() ? BaseItemData::mName_() + "+" : Localizer::Get(key);
}

std::string StageSkill::mDescription_() const {
    return mImprovedInfo && IsImproved() ? Localizer::Get(mImprovedInfo->mImprovedDesc) : BaseItemData::mDescription_();
}

// At level 3, a base value of 10 gives 30 and an improved one of 15 gives 45. Only the ordinary
// branch lifts the level to 1, and it does so before multiplying.
int StageSkill::mValue_() {
    if (mImprovedInfo && IsImprovedValid()) return mLv_ * mImprovedInfo->mImprovedBaseVal;
    mLv_ = std::max(mLv_, 1);
    return mLv_ * mBaseVal_;
}

bool StageSkill::IsShowGetEffectInfoWhenInGame() const {
    // Tests a range of the enum, both ends included, so a type placed between these two is silent
    // as well.
    return mSkillType_ < ePlane_SelectSkill || mSkillType_ > ePlane_MissileAttackAdd;
}

void StageSkill::SetIsImproved(bool isImproved) {
    mIsImproved = isImproved;
    // Tells a forced false from the default false. IsImproved and IsImprovedForMaxNormalStage then
    // stop looking at stage and progress.
    mIsSet = true;
}

std::shared_ptr<StageSkill> StageSkill::Construct(StageSkillType type) {
    return StageSkillBattle::Answers().Construct(type);
}

void StageSkill::Execute() {
    StageSkillBattle::Answers().Execute(*this);
}

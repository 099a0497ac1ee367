/*
 * Builds bonuses from links into the table ExtraSkill and words their descriptions. The link
 * brings what differs from carrier to carrier, the two values and the lock, while the linked row
 * brings the text key, the kind of value, the power and the plane. The row number doubles as the
 * ExtraSkillType, so enum and table must keep the same order. GetFormatDes works only from what
 * Init stored, plus the two lists of types below.
 */
#include "data/skills/ExtraSkill.h"

#include "data/Tables.h"
#include "engine/core/base/Format.h"
#include "framework/localization/Localizer.h"
#include "tables/ExtraSkill.h"

namespace {

namespace column = tables::ExtraSkill;
using enum ExtraSkillType;

// The ValueType of rows whose values are whole numbers of tenths: 15 stands for 1.5.
constexpr int kValueInTenths = 3;

// Their text is returned as it is, without going through Format. A type that is in neither list
// has its first value filled in.
constexpr ExtraSkillType kDescribedWithoutValues[] = {eExtraLimitedSpeed,
                                                      eExtraFire,
                                                      eExtraSpatter,
                                                      eExtraSeal,
                                                      eExtraSeeThrough,
                                                      eExtra_CumulativeDamage,
                                                      eExtraIce,
                                                      eExtraEmitterAtkUp,
                                                      eExtraKnifeLight,
                                                      eExtraDmgReduceByHpPercent,
                                                      eExtraFullOfBlood,
                                                      eExtraRayLaserAttackIntervalDecrease,
                                                      eExtraPlaceHolder1,
                                                      eExtraWingmanCumulativeDamage,
                                                      eExtraKillEnemyDropHP,
                                                      eExtraCritTimerAfterDodge,
                                                      eExtraRatioBufWhenBufExecute,
                                                      eExtraRatioOneKillByEnemyWithBufs,
                                                      eExtraGreyElectricWhipCountRise,
                                                      eExtraGreyElectricWhipDmgInterval,
                                                      eExtraDarkCritRise,
                                                      eExtraDarkPenetrable,
                                                      eExtraLightWingPowerUp,
                                                      eExtraShieldWhenWaveStart,
                                                      eExtraHurtEnemyBySheidBoom,
                                                      eExtraSelfSecKill,
                                                      eExtraMirrorPowerUp,
                                                      eExtraSagePowerUp,
                                                      eExtraLightWingMissleCountUp,
                                                      eExtraDarkPowerUp,
                                                      eExtraGreyPowerUp,
                                                      eExtraWingmanRiseSkill};

// Their text takes two arguments, mBaseVal_ and then mBaseVal2_. A new type whose text has two
// places belongs here, or the second value is not passed.
constexpr ExtraSkillType kDescribedWithBothValues[] = {
    eExtraAttackTimerAfterDropHP,   eExtraAttackTimerAfterDodge,      eExtraRiseADWithHigherBlood,
    eExtraDmgReduceWithHigherBlood, eExtraDmgReduceWithHigherBlood2,  eExtraRiseAtkAfterKillEnemy,
    eExtraRiseCritAfterKillEnemy,   eExtraCrystalCritUpByEnemyHighHp, eExtraCrystalCritUpByKillEnemy,
    eExtraCrystalAtkUpByKillEnemy};

}  // namespace

ExtraSkill ExtraSkill::FromLink(const DataLinkList& link) {
    ExtraSkill skill;
    // The order differs from that of the link: its values 0 and 1 are the two base values and
    // value 3 is the lock. Value 2 is not used.
    skill.Init(link.row, link.Value(3), link.Value(0), link.Value(1));
    return skill;
}

// Keeps the order in which LinksTo gives the links; a row without such links gives an empty
// vector.
std::vector<ExtraSkill> ExtraSkill::LinkedFrom(TableId table, int row) {
    std::vector<ExtraSkill> skills;
    for (const DataLinkList& link : LinksTo(column::kNumber, table, row)) skills.push_back(FromLink(link));
    return skills;
}

// The index is both the row to read and the type. The other three arguments are stored unchanged,
// with no check of their range.
void ExtraSkill::Init(int index, int lIndex, int bVal, int bVal2) {
    mABTtype_ = static_cast<ExtraSkillType>(index);
    mLockIndex_ = lIndex;
    mBaseVal_ = bVal;
    mBaseVal2_ = bVal2;
    mDescriptionKey_ = Cell(column::Description, index);
    mValType_ = Cell(column::ValueType, index);
    mPowerVal_ = Cell(column::Power, index);
    mPlaneIndex_ = Cell(column::Plane, index);
    const std::vector<DataLinkList> links = Links(column::kTable, index);
    // One link gives its row, while none or several give -1, so no link is picked out of several.
    mLinkIndex_ = links.size() == 1 ? links.front().row : -1;
}

// The pattern is chosen first, by ValueType, and the type then decides how many values go into it.
// The plural form follows mBaseVal_, also where the text shows a second value.
std::string ExtraSkill::GetFormatDes() const {
    // A figure in tenths is no count of things.
    const std::string pattern = mValType_ == kValueInTenths ? Localizer::Get(mDescriptionKey_)
                                                            : Localizer::GetPlural(mBaseVal_, mDescriptionKey_);
    // Turns a stored value into what the player reads: 15 becomes 1.5 for a row in tenths and
    // stays 15 for others.
    const auto shown = [this](int value) {
        return mValType_ == kValueInTenths ? engine::FormatArgument(value * 0.1f) : engine::FormatArgument(value);
    };
    if (std::ranges::count(kDescribedWithoutValues, mABTtype_)) return pattern;
    // The first value goes in raw and only the second is scaled. In a row in tenths, 5 and 15 are
    // shown as 5 and 1.5.
    if (std::ranges::count(kDescribedWithBothValues, mABTtype_))
        return engine::Format(pattern, mBaseVal_, shown(mBaseVal2_));
    return engine::Format(pattern, shown(mBaseVal_));
}

/*
 * Builds a plane's record from its row of the table Plane and answers questions that depend on the
 * player's present state. Init resets, reads cells, links and paths, and then marks the record
 * ready; calling it again puts the plane back to unowned at level 1. The attack, HP and upgrade
 * queries ask Facts() on each call and store nothing, so they follow changes in bonuses, gold and
 * materials.
 */
#include "data/hangar/PlayerPlaneData.h"

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "framework/Prelude.h"
#include "tables/Plane.h"
#include "tables/PlaneBonus.h"
#include "tables/PlaneUpgrade.h"
#include "tables/StageSkill.h"

namespace column = tables::Plane;

void PlayerPlaneData::Init(int row) {
    Reset(row);
    ReadStats(row);
    ReadLinks(row);
    ReadAssets(row);
    MarkAsyncDataReady();
}

void PlayerPlaneData::ReadStats(int row) {
    mNameKey_ = Cell(column::Name, row);
    mDescriptionKey_ = Cell(column::Description, row);
    mHpBaseVal_ = Cell(column::Hp, row);
    mHpChangeVal_ = Cell(column::HpPerLevel, row);
    mAtkBaseVal_ = Cell(column::Attack, row);
    mAtkChangeVal_ = Cell(column::AttackPerLevel, row);
    mDefVal_ = Cell(column::Defence, row);
    mCriPercentVal_ = Cell(column::CritChance, row);
    mCriDmgVal_ = Cell(column::CritDamage, row);
    mCostType_ = CellAs<UnlockType>(column::Unlock, row);
    mCostVal_ = Cell(column::Price, row);
    mDelegateBasePower_ = Cell(column::DelegatePower, row);
    mDelegateLevelPower_ = Cell(column::DelegatePowerPerLevel, row);
    mSortID_ = Cell(column::Sort, row);
}

// Empties all three lists before filling them, so a repeated Init adds no duplicates. Links to
// tables other than PlaneBonus and StageSkill are passed over.
void PlayerPlaneData::ReadLinks(int row) {
    mSkillList_.clear();
    mSkillExtraLinkValues.clear();
    mABList_.clear();
    for (const DataLinkList& link : Links(column::kTable, row)) {
        if (link.table == tables::PlaneBonus::kNumber) {
            mABList_.emplace_back().Init(link.row, link.Value(0), link.Value(1));
        } else if (link.table == tables::StageSkill::kNumber) {
            // Both lists grow together, so the same index in each belongs to the same skill;
            // adding to or sorting only one would pair skills with the wrong values.
            mSkillList_.push_back(link.row);
            mSkillExtraLinkValues.push_back(link.values);
        }
    }
}

void PlayerPlaneData::ReadAssets(int row) {
    mModelPath_ = Cell(column::Model, row);
    mVideoName_ = Cell(column::Video, row);
    PlaneFxEffect = Cell(column::Effect, row);
    mUnLockedIconPath_ = Cell(column::Icon, row);
    mLockedIconPath_ = Cell(column::LockedIcon, row);
    mQualityIconPath_ = Cell(column::GradeIcon, row);
    mQualityBgImgPath_ = Cell(column::GradeBack, row);
    mQualityBgImg2Path_ = Cell(column::GradeBanner, row);
}

int PlayerPlaneData::GetAtkValue() const {
    // Adds the flat bonus to the value at this plane's level. The percentage type pabAttackPer is
    // not asked for here.
    return Facts().PlaneBonus(PlaneExtraABType::pabAttack) + GetRealAtkValue();
}

int PlayerPlaneData::GetHpValue() const {
    return Facts().PlaneBonus(PlaneExtraABType::pabHP) + GetRealHpValue();
}

bool PlayerPlaneData::IsAchieveUpgradeContidions() const {
    namespace cost = tables::PlaneUpgrade;
    const RunningFacts& facts = Facts();
    // Row 0 holds the cost of leaving level 1. A plane at level 5 reads row 4 and needs a rank of
    // at least 5.
    const int step = mLv_ - 1;
    // The range test has to come before the cells are read. With 10 cost rows, a plane at level 11
    // gets step 10 and is refused, so the table's length also sets the highest level.
    if (!facts.PlaneUpgradesOpen() || facts.RankLevel() < mLv_ || step < 0 || step >= RowCount(cost::kTable))
        return false;

    return facts.PlaneMaterials() >= Cell(cost::Material, step) && facts.Gold() >= Cell(cost::Gold, step);
}

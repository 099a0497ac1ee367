/*
 * Reads a guardian boss and the bonuses linked to it, and sums what those bonuses give the whole
 * homeland at a level. Init fills the shared unit columns first, then the boss's own cells, then
 * the bonus list sorted by level. The sums run over that list on each call.
 */
#include "data/homeland/HomelandBossData.h"

#include "data/homeland/HomelandColumns.h"
#include "engine/core/base/Format.h"
#include "framework/localization/Localizer.h"
#include "tables/Guardian.h"
#include "tables/GuardianBonus.h"

namespace {

using Bonus = HomelandBossUpgradeAttributeData;
using BonusType = Bonus::HLBossUpgradeAttributeDataType;

// Adds up one field, chosen by the member pointer, over the homeland-wide bonuses reached so far;
// the target level itself counts. A bonus of type mAtkAndHp enters both the attack and the HP sum.
// With attack 5 from level 10 and mAtkAndHp with attack 3 from level 20, level 15 gives 5 and
// level 20 gives 8.
int SumForAll(const std::vector<Bonus>& bonuses, int level, BonusType type, int Bonus::* value) {
    int sum = 0;
    for (const Bonus& bonus : bonuses) {
        const bool hasStat = bonus.mType_ == type || bonus.mType_ == BonusType::mAtkAndHp;
        if (bonus.mIsAll_ && hasStat && bonus.mTargetLv_ <= level) sum += bonus.*value;
    }
    return sum;
}

}  // namespace

void HomelandBossUpgradeAttributeData::Init(int row, int targetLevel, int attack, int hp) {
    mDescription_ = Cell(tables::GuardianBonus::Description, row);
    mIsAll_ = Cell(tables::GuardianBonus::ForAll, row);
    // The row is the type, so the enum has to keep the order of the table GuardianBonus.
    mType_ = static_cast<BonusType>(row);
    mTargetLv_ = targetLevel;
    mAtkValue_ = attack;
    mHpValue_ = hp;
}

std::string HomelandBossUpgradeAttributeData::mDescribe_() const {
    // Zeros are left out, which moves the later value forward: with attack 0 and HP 50, the
    // pattern's first argument is 50.
    std::vector<engine::FormatArgument> values;
    if (mAtkValue_ != 0) values.emplace_back(mAtkValue_);
    if (mHpValue_ != 0) values.emplace_back(mHpValue_);
    return engine::FormatList(Localizer::Get(mDescription_), values);
}

void HomelandBossData::Init(int row) {
    namespace column = tables::Guardian;
    HOMELAND_COLUMNS(column).Read(row, *this);
    mName_ = Cell(column::Name, row);
    mDescription_ = Cell(column::Description, row);
    mHomeBossTemplatePath_ = Cell(column::Prefab, row);
    mNormalEmitterPath_ = Cell(column::Emitter1, row);
    mFortyEmitterPath_ = Cell(column::Emitter2, row);
    mSeventyEmitterPath_ = Cell(column::Emitter3, row);
    mNormalAI_ = Cell(column::Ai1, row);
    mFortyAI_ = Cell(column::Ai2, row);
    mSeventyAI_ = Cell(column::Ai3, row);
    mShowBossTemplatePath_ = Cell(column::ShowPrefab, row);
    mUnlockType_ = CellAs<UnlockType>(column::Unlock, row);
    mUnlockValue_ = Cell(column::Price, row);
    mPartAtkRate_ = Cell(column::PartAttackRate, row);
    mPartHpRate_ = Cell(column::PartHpRate, row);

    mLinkDataList_.clear();
    for (const DataLinkList& link : Links(column::kTable, row)) {
        // The link stores level, HP, attack, while Init takes level, attack, HP; hence Value(2)
        // before Value(1).
        mLinkDataList_.emplace_back().Init(link.row, link.Value(0), link.Value(2), link.Value(1));
    }
    // Being stable, the sort keeps bonuses of the same level in the order of their links.
    std::ranges::stable_sort(mLinkDataList_, {}, &Bonus::mTargetLv_);
}

int HomelandBossData::GetAllAtkValue(int level) const {
    return SumForAll(mLinkDataList_, level, BonusType::mAtk, &Bonus::mAtkValue_);
}

int HomelandBossData::GetAllHpValue(int level) const {
    return SumForAll(mLinkDataList_, level, BonusType::mHp, &Bonus::mHpValue_);
}

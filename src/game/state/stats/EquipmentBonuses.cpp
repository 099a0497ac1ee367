/*
 * Gathers extra skills from worn pieces, suits and crystals, and answers from two stores. The
 * merged sums are rebuilt when asked for while the worn equipment is marked dirty. What
 * strengthens stage skills is left out of those sums and lies in a second store, which changes
 * only when RefreshSkillAddtion is called.
 */
#include "game/state/stats/EquipmentBonuses.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/skills/StageSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"

namespace {

using SkillList = std::vector<ExtraSkill>;

constexpr int kSocketGroups = 6;
/// The last two groups are the wingmen's.
constexpr int kPlaneSocketGroups = 4;

// A range over the enum's order: a type placed between these two counts as strengthening a stage
// skill too.
bool StrengthensStageSkill(const ExtraSkill& skill) {
    return skill.mABTtype_ >= ExtraSkillType::eExtra_SkillHurt &&
           skill.mABTtype_ <= ExtraSkillType::eExtra_SkillEffectEnhance;
}

void AddPieceSkills(SkillList& skills, bool withWingmen) {
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        if (withWingmen || GoodTypeFor(slot) != GoodType::eWingman) {
            std::ranges::copy(piece->mExtraSkillList_, std::back_inserter(skills));
        }
    }
}

void AddSuitSkills(SkillList& skills) {
    OrderedMap<int, int> piecesOfSuit;
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        // An index of 0 or less means that the piece belongs to no suit.
        if (piece->mSuitIndex_ > 0) ++piecesOfSuit[piece->mSuitIndex_];
    }
    for (const auto& [index, pieces] : piecesOfSuit) {
        const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().mSuitDataDic, index);
        if (!suit) continue;
        for (const ExtraSkill& skill : suit->mExtraSkillList) {
            // The lock index is the number of pieces that the skill needs. With four pieces worn,
            // skills that need two and four are in force, and one that needs six is not.
            if (skill.mLockIndex_ <= pieces) skills.push_back(skill);
        }
    }
}

void AddCrystalSkills(SkillList& skills, int groupCount) {
    for (int index = 0; index < groupCount; ++index) {
        const auto group = FindOrEmpty(Running<WornEquipment>().mCrystalInlaidDic_, index);
        if (!group) continue;
        for (const auto& [type, skill] : group->mCrystalExtraSkillDic_) skills.push_back(skill);
        // The key is the total level from which the skill counts, and the levels reached add up: a
        // total of 12 brings the skills at both 5 and 10.
        for (const auto& [level, skill] : group->mLevelExtraSkillDic_) {
            if (level <= group->mTotalLevel_) skills.push_back(skill);
        }
    }
}

/// Wingmen always count towards a suit.
SkillList ActiveSkills(bool withWingmen) {
    // Skills of the same type stay separate here. The merging caller keeps the order of first
    // appearance: pieces, then suits, then crystals.
    SkillList skills;
    AddPieceSkills(skills, withWingmen);
    AddSuitSkills(skills);
    AddCrystalSkills(skills, withWingmen ? kSocketGroups : kPlaneSocketGroups);
    return skills;
}

}  // namespace

int EquipmentBonuses::GetExtraAdditionChangeVal(ExtraSkillType type) {
    // A type without a bonus gives 0, just like a sum of 0. IsExtraAdditionExist tells the two
    // apart.
    return BonusInForce(type).value_or(Bonus{}).first;
}

std::optional<std::pair<int, int>> EquipmentBonuses::GetExtraAdditionChangeValTuple(ExtraSkillType type) {
    const auto bonus = BonusInForce(type);
    if (!bonus) return std::nullopt;
    return std::pair(bonus->first, bonus->second);
}

bool EquipmentBonuses::IsExtraAdditionExist(ExtraSkillType type) {
    return BonusInForce(type).has_value();
}

std::optional<EquipmentBonuses::Bonus> EquipmentBonuses::BonusInForce(ExtraSkillType type) {
    // The trial field is checked on each call and never written into the sums, so they still hold
    // when the player leaves it.
    if (Manager<CurrentBattle>().IsTrialFieldActivity()) return std::nullopt;
    return GetExtraAdditionInfo(type);
}

std::optional<EquipmentBonuses::Bonus> EquipmentBonuses::GetExtraAdditionInfo(ExtraSkillType type) {
    // The flag is shared with WornEquipment. Equipment that changes without setting it would go on
    // giving its old bonuses.
    if (Running<WornEquipment>().mEquipedEquipmentDirty_) UpdateExtraAdditionValue();
    const Bonus* bonus = mEquipExtraAdditionAttribute_.TryGet(type);
    return bonus ? std::optional(*bonus) : std::nullopt;
}

void EquipmentBonuses::UpdateExtraAdditionValue() {
    mEquipExtraAdditionAttribute_.clear();
    for (const ExtraSkill& skill : GetExtraAdditionStatisticsExceptWingman(true)) {
        // The list has one entry for each type, so no assignment here overwrites another.
        mEquipExtraAdditionAttribute_[skill.mABTtype_] = {skill.mBaseVal_, skill.mBaseVal2_, skill.mLinkIndex_};
    }
    Running<WornEquipment>().mEquipedEquipmentDirty_ = false;
}

SkillList EquipmentBonuses::GetExtraAdditionStatisticsExceptWingman(bool isAddWingmanExtralSkill) {
    SkillList merged;
    for (const ExtraSkill& skill : ActiveSkills(isAddWingmanExtralSkill)) {
        if (StrengthensStageSkill(skill)) continue;
        const auto sum = std::ranges::find(merged, skill.mABTtype_, &ExtraSkill::mABTtype_);
        if (sum == merged.end()) {
            // Set up anew, since a crystal's own copy has its power scaled by its level.
            merged.emplace_back().Init(static_cast<int>(skill.mABTtype_), skill.mLockIndex_, skill.mBaseVal_,
                                       skill.mBaseVal2_);
        } else {
            // Both values add up, so 5 and 8 make 13, while the lock index stays that of the first
            // skill found.
            sum->mBaseVal_ += skill.mBaseVal_;
            sum->mBaseVal2_ += skill.mBaseVal2_;
        }
    }
    return merged;
}

SkillList EquipmentBonuses::GetExtraAdditionStatisticsForCalculatePower() {
    return ActiveSkills(true);
}

void EquipmentBonuses::RefreshSkillAddtion() {
    mSkillAdditionDic_.clear();
    for (const EquipGoodPos slot : {EquipGoodPos::eLeftSkill, EquipGoodPos::eRightSkill}) {
        const auto piece = Running<WornEquipment>().GetEquipmentByPos(slot);
        // A module without a stage skill of its own has nothing to strengthen, and its skills of
        // this kind are passed over.
        if (!piece || !piece->mAtachSkill_) continue;
        for (const ExtraSkill& skill : piece->mExtraSkillList_) {
            // Two modules that carry the same type of stage skill share one list, so their bonuses
            // add up in GetSkillAdditionVal.
            if (StrengthensStageSkill(skill)) mSkillAdditionDic_[piece->mAtachSkill_->mSkillType_].push_back(skill);
        }
    }
}

// Sees the equipment as it was at the last RefreshSkillAddtion; a later change does not show here.
// 0 if nothing strengthens that skill.
int EquipmentBonuses::GetSkillAdditionVal(StageSkillType sType, ExtraSkillType eType) const {
    const SkillList* skills = mSkillAdditionDic_.TryGet(sType);
    if (!skills) return 0;
    int sum = 0;
    for (const ExtraSkill& skill : *skills) {
        if (skill.mABTtype_ == eType) sum += skill.mBaseVal_;
    }
    return sum;
}

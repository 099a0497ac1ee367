// Which version of a stage skill applies, and whether it may be offered.

#include "data/RunningFacts.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "framework/Prelude.h"

namespace {

using enum StageSkillType;

std::shared_ptr<StageData> CurrentStage() {
    return Facts().CurrentStage();
}

bool HasReached(int unlockStage) {
    return Facts().ReachedStage() >= unlockStage;
}

/// A card can be had from the stage whose clearing unlocks it.
bool IsLateEnough(const StageData& stage, int unlockStage) {
    // A card that unlocks at 10 passes in the stage with mSortId_ 9 and fails in 8.
    return stage.mSortId_ >= unlockStage - 1;
}

// Progress is always required. The place of the current stage counts only if there is one and its
// mSortId_ is not negative.
bool IsValidInCurrentStage(int unlockStage) {
    const auto stage = CurrentStage();
    return HasReached(unlockStage) && (!stage || stage->mSortId_ < 0 || IsLateEnough(*stage, unlockStage));
}

/// Hell improves every card, and hard those that it has come to.
bool ImprovesOn(StageDifficulty difficulty, bool onHard) {
    // Other difficulties give false, whatever onHard says.
    return difficulty == StageDifficulty::eHell || (difficulty == StageDifficulty::eHard && onHard);
}

bool Holds(StageSkillType type) {
    return Facts().Holds(type);
}

bool LevelsUpByExperience(const StageData* stage) {
    // Having no stage counts as levelling by experience.
    return !stage || (stage->mStageType_ != StageType::eScrollMap && stage->mActivityType_ != ActivityType::eBossRush);
}

}  // namespace

bool StageSkill::IsUnlockNormal() const {
    return HasReached(mUnlockStage_);
}

// Looks at progress alone; IsImprovedValid also looks at the trial field and the current stage.
bool StageSkill::IsUnlockImproved() const {
    return mImprovedInfo && HasReached(mImprovedInfo->mImprovedUnlockStage);
}

bool StageSkill::IsNormalValid() const {
    return IsValidInCurrentStage(mUnlockStage_);
}

bool StageSkill::IsImprovedValid() const {
    return mImprovedInfo && !Facts().OnTrialField() && IsValidInCurrentStage(mImprovedInfo->mImprovedUnlockStage);
}

// The checks run from strongest to weakest: a card without an improved version is never improved,
// then a forced answer wins, and outside a fight or on the trial field the answer is no.
bool StageSkill::IsImproved() const {
    if (!mImprovedInfo) return false;
    if (mIsSet) return mIsImproved;
    const RunningFacts& facts = Facts();
    if (!facts.InFight() || facts.OnTrialField()) return false;

    const auto stage = CurrentStage();
    const bool hasDifficulty = !facts.InActivityMode() && stage && stage->mActivityType_ == ActivityType::eNormal;
    // In a normal stage the difficulty decides, so hell improves a card even if IsImprovedValid is
    // false. Elsewhere progress is enough.
    return hasDifficulty ? ImprovesOn(stage->mStageDf_, IsImprovedValid()) : IsUnlockImproved();
}

bool StageSkill::IsImprovedForMaxNormalStage() const {
    if (!mImprovedInfo) return false;
    if (mIsSet) return mIsImproved;
    const auto stage = Facts().BestStage();
    if (!stage) return IsUnlockImproved();
    // The same rule as in IsImproved, with the best stage in place of the current one.
    return ImprovesOn(stage->mStageDf_, IsLateEnough(*stage, mImprovedInfo->mImprovedUnlockStage));
}

bool StageSkill::IsLvUpVaildStatic(StageSkillType type) {
    const auto held = Facts().HeldSkill(type);
    // A card not held can be taken, and one without a limit can always grow. With a limit of 4,
    // level 3 passes and level 4 does not.
    const bool canGrow = !held || held->mMaxLv_ < 1 || held->mLv_ < held->mMaxLv_;
    return canGrow && FitsBattle(type);
}

// Exclusion by the battle comes before the rules for single types. A type without a case fits.
bool StageSkill::FitsBattle(StageSkillType type) {
    if (Facts().Excludes(type)) return false;
    switch (type) {
        case eWingmanUpgrand:
        case eWingmanQuickShot:
        case eWingmanAtkUp:
        case eWingmanAtkSpeedUp:
            return Facts().WearsWingman();
        case eAddRotateAttackerZone:
            // The zone card needs at least one of the four rotating attackers to be held already.
            return Holds(eAddRotateAttackerFire) || Holds(eAddRotateAttackerIce) || Holds(eAddRotateAttackerElectric) ||
                   Holds(eAddRotateAttackerPoison);
        case ePlayerExpRise:
            return LevelsUpByExperience(CurrentStage().get());
        case ePlayerHpChangeEffectAtk:
            // This effect exists as a player card and as a plane card, and holding one bars the
            // other. Both cases are needed for that, as with the dodge pair below.
            return !Holds(ePlane_HpChangeEffectAtk);
        case ePlane_HpChangeEffectAtk:
            return !Holds(ePlayerHpChangeEffectAtk);
        case ePlayerDodgeBullet:
            return !Holds(ePlane_DodgeBullet);
        case ePlane_DodgeBullet:
            return !Holds(ePlayerDodgeBullet);
        default:
            return true;
    }
}

bool StageSkill::IsLvUpCurrentStageValid() const {
    if (!IsUnlock()) return false;
    const auto stage = CurrentStage();
    if (stage && stage->mActivityType_ == ActivityType::eNormal) {
        // Refused only if neither version fits the stage: the ordinary one is not valid yet and
        // the difficulty does not bring the improved one. Hell lets every unlocked card through
        // this check.
        if (!IsNormalValid() && !ImprovesOn(stage->mStageDf_, IsImprovedValid())) return false;
    }
    return IsLvUpVaildStatic(mSkillType_);
}

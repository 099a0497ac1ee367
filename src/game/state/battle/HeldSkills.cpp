/*
 * Grants stage skills to the player and keeps what the battle remembers of them. A grant is noted
 * in the lists, then held as a copy or folded into the one already held, then announced and
 * executed. Heals skip the lists and replace their copy outright. The dictionary tells what is
 * held and at which level, the lists what was granted, and removing from one leaves the other as
 * it was.
 */
#include "game/state/battle/HeldSkills.h"

#include <utility>

#include "battle/player/Player.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/skills/StageSkill.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/state/equipment/WornEquipment.h"

namespace {

using enum StageSkillType;

/// The hit-ball pick-ups that run out, and so are not saved with the battle.
bool IsTimedPickup(StageSkillType type) {
    return type == eFixedBall || type == ePlanePowerUp || type == eInvincible || type == eDropSpeedUp;
}

bool FliesWeapon(int row) {
    const auto plane = Player::Current();
    return plane && plane->mCurrentWeapon_ && plane->mCurrentWeapon_->mDataIndex_ == row;
}

// A wingman card, like a skill with neither index, raises the level; a weapon card does so just
// when that weapon is the one flown.
void LevelUpFrom(StageSkill& held, const StageSkill& granted) {
    if (granted.mWeaponIndex_ >= 0) {
        held.mWeaponIndex_ = granted.mWeaponIndex_;
        held.UpdateNameAndDescribe(granted.mDataTypeIndex_, granted.mWeaponIndex_);
        // The card of another weapon only swaps it.
        if (!FliesWeapon(granted.mWeaponIndex_)) return;
    } else if (granted.mWingmanIndex_ >= 0) {
        held.mWingmanIndex_ = granted.mWingmanIndex_;
        held.UpdateNameAndDescribe(granted.mDataTypeIndex_, granted.mWingmanIndex_);
    }
    held.LevelUp();
}

std::string CaptionOf(const StageSkill& skill) {
    return skill.mName_() + "|" + skill.mDescription_();
}

bool OnPvpStage() {
    return Manager<CurrentBattle>().CurrentStageKind() == ActivityType::ePvp;
}

// On a PvP stage a skill from equipment is not announced, and others go to a panel of their own
// together with their row.
void Announce(const StageSkill& skill, bool isFromEquipment) {
    if (!skill.IsShowGetEffectInfoWhenInGame()) return;
    if (!OnPvpStage()) {
        UI_Manager::Refresh("GetSkillShow", CaptionOf(skill));
    } else if (!isFromEquipment) {
        UI_Manager::Refresh("GetPvpSkillShow", Format("{0}|0|{1}|0", CaptionOf(skill), skill.mDataIndex_));
    }
}

}  // namespace

std::optional<std::string> HeldSkills::BattleScreenCaption(const StageSkill& skill) {
    if (!skill.IsShowGetEffectInfoWhenInGame() || OnPvpStage()) return std::nullopt;
    return CaptionOf(skill);
}

void HeldSkills::AddStageSkillToPlayer(std::shared_ptr<StageSkill> ss, bool resumeBattle, bool isFormEquiment) {
    const StageSkillType type = ss->mSkillType_;
    if (type == ePlayerHpChange) {
        mAllGettedStageSkillDic_[type] = CopyOf(*ss);
    } else {
        RecordGrant(type, resumeBattle, isFormEquiment);
        Hold(*ss);
    }
    const auto held = GetGettedStageSkillByType(type);
    Announce(*ss, isFormEquiment);
    // The saved battle has the lives that are left.
    if (type != ePlayerReborn || !resumeBattle) held->Execute();
}

void HeldSkills::RecordGrant(StageSkillType type, bool resumeBattle, bool isFromEquipment) {
    auto& chosen = mAllGettedStageSkillTypeListWithExpedition_;
    // Select-skill enters the chosen list once; other types enter at each grant that is not from
    // equipment.
    if (!isFromEquipment && (type != ePlane_SelectSkill || std::ranges::count(chosen, type) == 0))
        chosen.push_back(type);

    // Timed pick-ups and select-skill are listed once however often they come. Other types repeat:
    // three grants leave three entries.
    if ((type == ePlane_SelectSkill || IsTimedPickup(type)) && IsGetStageSkill(type)) return;
    mAllGettedStageSkillTypeList_.push_back(type);
    // A resumed grant is not appended again, or the saved list would grow with each resume.
    if (!resumeBattle && !IsTimedPickup(type)) {
        Manager<SavedBattle>().mGettedStageSkillIndexList_.push_back(static_cast<int>(type));
    }
}

void HeldSkills::Hold(StageSkill& granted) {
    if (const auto held = GetGettedStageSkillByType(granted.mSkillType_)) return LevelUpFrom(*held, granted);
    const auto copy = CopyOf(granted);
    mAllGettedStageSkillDic_[granted.mSkillType_] = copy;
    // A first card for the weapon in flight is raised at once; for another weapon the copy keeps
    // the level it came with.
    if (copy->mWeaponIndex_ >= 0 && FliesWeapon(copy->mWeaponIndex_)) copy->LevelUp();
}

void HeldSkills::ReadyCopyOf(const std::shared_ptr<StageSkill>& skill) {
    mReadyCopy_ = {};
    // A held skill will be levelled up and needs no copy. A heal is copied at each grant, so it is
    // readied even when held.
    if (!skill || (skill->mSkillType_ != ePlayerHpChange && IsStageSkillLearned(skill->mSkillType_))) return;
    if (auto copy = skill->NewOfSameRow()) mReadyCopy_ = {skill, std::move(copy)};
}

std::shared_ptr<StageSkill> HeldSkills::CopyOf(StageSkill& granted) {
    const ReadyCopy ready = std::exchange(mReadyCopy_, {});
    // With nothing readied, lock gives null and the test stops before it reads the empty copy. The
    // row is compared too, in case the origin has changed since.
    if (ready.origin.lock().get() != &granted || ready.copy->mDataTypeIndex_ != granted.mDataTypeIndex_ ||
        ready.copy->mDataIndex_ != granted.mDataIndex_) {
        return granted.Clone();
    }
    // Its level and value are the origin's now, not as they were when it was made.
    ready.copy->Clone(&granted);
    return ready.copy;
}

bool HeldSkills::IsGetStageSkill(StageSkillType type) const {
    return std::ranges::count(mAllGettedStageSkillTypeList_, type) > 0;
}

bool HeldSkills::IsEquipmentSkill(StageSkillType type) const {
    const auto carries = [type](EquipGoodPos slot) {
        const auto piece = Running<WornEquipment>().GetEquipmentByPos(slot);
        return piece && piece->mAtachSkill_ && piece->mAtachSkill_->mSkillType_ == type;
    };
    return carries(EquipGoodPos::eLeftSkill) || carries(EquipGoodPos::eRightSkill);
}

int HeldSkills::HeldLevel(StageSkillType type) const {
    const auto held = GetGettedStageSkillByType(type);
    return held ? held->mLv_ : 0;
}

void HeldSkills::InitExcludeStageSkillSet() {
    // Cleared first, so without a worn weapon nothing is excluded.
    mExcludeStageSkillSet_.clear();
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos<WeaponGoodData>(EquipGoodPos::eWeapon);
    if (!weapon) return;
    for (const int row : weapon->GetExcludeStageSkillTypeSet()) {
        mExcludeStageSkillSet_.insert(static_cast<StageSkillType>(row));
    }
}

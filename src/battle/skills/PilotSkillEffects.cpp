/*
 * Carries out a pilot's skill on the current plane. Execute picks the plane's method by the
 * skill's type, and the three functions above it work out the time, damage or healing to pass on.
 * They take their percentages from the roster, so a pilot's bonus counts at the moment of use.
 */
#include "battle/player/Player.h"
#include "data/skills/PilotSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"

namespace {

int PilotBonus(PilotExtraABType type) {
    return Running<Roster>().GetPilotAttributeVal(type);
}

}  // namespace

float PilotSkill::Duration() const {
    // This type runs for its plain time, and Execute passes it mEffectTime directly too.
    if (mType_ == PilotSkillType::ePilotSkill5) return mEffectTime;
    // The bonus is a percentage on top of 100, so 20 turns 10 seconds into 12.
    return mEffectTime * 0.01f * (PilotBonus(PilotExtraABType::eSkillDuration) + 100);
}

int PilotSkill::BlastDamage(float planeAttack) const {
    // The bonus is added to the base percentage and does not multiply it: attack 200, base 300 and
    // bonus 50 give 200 * 350 * 0.01 = 700.
    return static_cast<int>(planeAttack * (PilotBonus(PilotExtraABType::eSkillDmg) + mBaseVal_) * 0.01f);
}

int PilotSkill::RecoveredHp(int baseMaxHp) const {
    // Two percentages, hence 0.01 twice: base 30, bonus 10 and 1000 HP give 330.
    return static_cast<int>(mBaseVal_ * (PilotBonus(PilotExtraABType::eSkillRecover) + 100) * 0.01f * baseMaxHp *
                            0.01f);
}

void PilotSkill::Execute() const {
    // Counted before the plane is looked up, so a use without a plane counts as well.
    ++Manager<CurrentBattle>().mBombPlayTimes_;
    const Handle<Player> plane = Player::Current();
    if (!plane) return;
    switch (mType_) {
        using enum PilotSkillType;
        case ePilotSkill0:
            return plane->SetPilotSkillAtomicExplosion(BlastDamage(plane->GetAttackValue()), mEffectPath1_);
        case ePilotSkill1:
            return plane->SetPilotSkillMissle(mEffectTime, mBaseVal_);
        case ePilotSkill2:
            return plane->SetPilotSkillAnotherHp(mBaseVal_, Duration(), mEffectPath1_);
        case ePilotSkill3:
            return plane->SetPilotSkillRecoverHp(Duration(), RecoveredHp(plane->mBaseMaxHp_), mEffectPath2_);
        case ePilotSkill4:
            return plane->SetPilotSkillNeverDie(Duration(), mEffectPath2_);
        case ePilotSkill5:
            return plane->SetPilotSkillBulletsToGold(mEffectTime, mEffectPath1_);
        case ePilotSkill6:
            return plane->SetPilotSkillAbsorbDmg(Duration(), mBaseVal_, mEffectPath2_, mEffectPath3_);
        default:
            return;
    }
}

#include "data/skills/PilotSkill.h"
#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"

namespace {

int PilotBonus(PilotExtraABType type) {
    return Running<Roster>().GetPilotAttributeVal(type);
}

}  // namespace

float PilotSkill::Duration() const {
    if (mType_ == PilotSkillType::ePilotSkill5) return mEffectTime;
    return mEffectTime * 0.01f * (PilotBonus(PilotExtraABType::eSkillDuration) + 100);
}

int PilotSkill::BlastDamage(float planeAttack) const {
    return static_cast<int>(planeAttack * (PilotBonus(PilotExtraABType::eSkillDmg) + mBaseVal_) * 0.01f);
}

int PilotSkill::RecoveredHp(int baseMaxHp) const {
    return static_cast<int>(mBaseVal_ * (PilotBonus(PilotExtraABType::eSkillRecover) + 100) * 0.01f * baseMaxHp *
                            0.01f);
}

void PilotSkill::Execute() const {
    ++Manager<CurrentBattle>().mBombPlayTimes_;
    if (Manager<CurrentBattle>().mPlayer_) NotBuiltYet("PilotSkill::Execute");
}

#include "battle/player/Player.h"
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
    const Handle<Player> plane = Player::Current();
    if (!plane) return;
    switch (mType_) {
        using enum PilotSkillType;
        case ePilotSkill0:
            return NotBuiltYet("Player::SetPilotSkillAtomicExplosion");
        case ePilotSkill1:
            return NotBuiltYet("Player::SetPilotSkillMissle");
        case ePilotSkill2:
            return NotBuiltYet("Player::SetPilotSkillAnotherHp");
        case ePilotSkill3:
            return NotBuiltYet("Player::SetPilotSkillRecoverHp");
        case ePilotSkill4:
            return NotBuiltYet("Player::SetPilotSkillNeverDie");
        case ePilotSkill5:
            return NotBuiltYet("Player::SetPilotSkillBulletsToGold");
        case ePilotSkill6:
            return NotBuiltYet("Player::SetPilotSkillAbsorbDmg");
        default:
            return;
    }
}

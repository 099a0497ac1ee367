#include "battle/player/skills/PlayerPilotSkills.h"

#include "framework/NotBuiltYet.h"

void PlayerPilotSkills::DoPilotSkillMissleLogic(float dt) {
    NotBuiltYet("Player::DoPilotSkillMissleLogic");
}

void PlayerPilotSkills::DoPilotSkillRecoverHpLogic(float dt) {
    NotBuiltYet("Player::DoPilotSkillRecoverHpLogic");
}

void PlayerPilotSkills::DoPilotSkillNeverDieLogic(float dt) {
    NotBuiltYet("Player::DoPilotSkillNeverDieLogic");
}

void PlayerPilotSkills::DoPilotSkillBulletsToGoldLogic() {
    NotBuiltYet("Player::DoPilotSkillBulletsToGoldLogic");
}

void PlayerPilotSkills::DoPilotSkillAbsorbDmgLogic(float dt) {
    NotBuiltYet("Player::DoPilotSkillAbsorbDmgLogic");
}

Handle<Node> PlayerPilotSkills::EnabledSkillButton() const {
    NotBuiltYet("PilotSkillBtn::BtnEnabled");
    return {};
}

void PlayerPilotSkills::HideSkillButton() {
    if (mPilotSkillBtn_) NotBuiltYet("PilotSkillBtn::mValidTag");
}

void PlayerPilotSkills::RestoreSkillButton() {
    if (mPilotSkillBtn_) NotBuiltYet("PilotSkillBtn::mValidTag");
}

bool PlayerPilotSkills::ChangeExtraHp(int hp) {
    if (mPsHpBar) NotBuiltYet("PilotSkillHpBar::ChangeHp");
    return false;
}

#include "battle/player/skills/PlayerModeVariants.h"

#include "framework/NotBuiltYet.h"

Routine PlayerModeVariants::InitPlayerModelInTrialFieldMode() {
    NotBuiltYet("Player::InitPlayerModelInTrialFieldMode");
    co_return;
}

void PlayerModeVariants::InitPlayerEmitterInTrialFieldMode() {
    NotBuiltYet("Player::InitPlayerEmitterInTrialFieldMode");
}

void PlayerModeVariants::InitPlayerBaseDataInTrialFieldMode() {
    NotBuiltYet("Player::InitPlayerBaseDataInTrialFieldMode");
}

void PlayerModeVariants::RefreshPlayerDataInTrialFieldMode(bool resetEmitter, bool setEmitterResume) {
    NotBuiltYet("Player::RefreshPlayerDataInTrialFieldMode");
}

Routine PlayerModeVariants::InitAllPlaneInWorldBoss() {
    NotBuiltYet("Player::InitAllPlaneInWorldBoss");
    co_return;
}

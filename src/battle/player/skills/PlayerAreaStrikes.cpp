/*
 * Moves the reflecting pulse's effect to the plane's position with each call of
 * DoSyncBulletReflectLogic, which does nothing while there is no such effect.
 */
#include "battle/player/skills/PlayerAreaStrikes.h"

#include "battle/player/Player.h"
#include "framework/NotBuiltYet.h"

void PlayerAreaStrikes::EffectStageSkillShockWave(StageSkillType type) {
    NotBuiltYet("Player::EffectStageSkillShockWave");
}

void PlayerAreaStrikes::EffectStageSkillBulletReflect(StageSkillType type) {
    NotBuiltYet("Player::EffectStageSkillBulletReflect");
}

void PlayerAreaStrikes::DoSyncBulletReflectLogic() {
    if (mReflectBulletShowObject_) mReflectBulletShowObject_->SetPosition(Self().mCurTransform_->Position());
}

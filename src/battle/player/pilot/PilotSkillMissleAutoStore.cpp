/*
 * Reset starts a wait that lasts at least one frame and ends when the emitter is inactive or gone,
 * then stores the node.
 */
#include "battle/player/pilot/PilotSkillMissleAutoStore.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/objects/PooledEffect.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(PilotSkillMissleAutoStore, Component, mBe);

void PilotSkillMissleAutoStore::Reset() {
    if (mBe) StartRoutine(WaitToPoolStore());
}

Routine PilotSkillMissleAutoStore::WaitToPoolStore() {
    do {
        co_await NextFrame();
    } while (mBe && mBe->ActivedSelf());
    PooledEffect::Store(GetNode());
}

// What an owner sets on a weapon, the weapon keeps and hands down to each of its emitters.

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"

// The pattern for the setters that follow: the base call stores the value on the weapon, and the
// loop passes it to the emitters that exist now. Emitters made later are not given it by
// AddEmitter, so values have to be set after building.
void BulletEmitterGroup::SetSpeedFactor(float v) {
    AttackerAndAttackable::SetSpeedFactor(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetSpeedFactor(v);
}

void BulletEmitterGroup::SetAttackValue(float v) {
    // The qualified name is needed: a plain call would come back to this override and recurse
    // without end.
    AttackerAndAttackable::SetAttackValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetAttackValue(v);
}

void BulletEmitterGroup::SetAttackChangeValue(float v) {
    AttackerAndAttackable::SetAttackChangeValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetAttackChangeValue(v);
}

// The value goes on as given; no range is enforced at this level.
void BulletEmitterGroup::SetCritChanceValue(float v) {
    AttackerAndAttackable::SetCritChanceValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetCritChanceValue(v);
}

void BulletEmitterGroup::SetCritAttackChangeValue(float v) {
    AttackerAndAttackable::SetCritAttackChangeValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetCritAttackChangeValue(v);
}

void BulletEmitterGroup::SetDodgeChanceValue(float v) {
    AttackerAndAttackable::SetDodgeChanceValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetDodgeChanceValue(v);
}

void BulletEmitterGroup::SetOneKillChanceValue(float v) {
    AttackerAndAttackable::SetOneKillChanceValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetOneKillChanceValue(v);
}

void BulletEmitterGroup::SetLowHpOneKillChanceValue(float v) {
    AttackerAndAttackable::SetLowHpOneKillChanceValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetLowHpOneKillChanceValue(v);
}

void BulletEmitterGroup::SetMissileAttackChangeValue(float v) {
    AttackerAndAttackable::SetMissileAttackChangeValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetMissileAttackChangeValue(v);
}

void BulletEmitterGroup::SetAttackedDropCoinChangeValue(float v) {
    AttackerAndAttackable::SetAttackedDropCoinChangeValue(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetAttackedDropCoinChangeValue(v);
}

void BulletEmitterGroup::SetAttackedDropCoinChangeValueOfSage(float v) {
    AttackerAndAttackable::SetAttackedDropCoinChangeValueOfSage(v);
    for (BulletEmitter& emitter : Emitters()) emitter.SetAttackedDropCoinChangeValueOfSage(v);
}

// Rate and hit point limit travel together in one call, so that an emitter gets both halves of the
// pair at once.
void BulletEmitterGroup::SetOneKillChanceValueAndLowHpValue(float rate, int hp) {
    AttackerAndAttackable::SetOneKillChanceValueAndLowHpValue(rate, hp);
    for (BulletEmitter& emitter : Emitters()) emitter.SetOneKillChanceValueAndLowHpValue(rate, hp);
}

void BulletEmitterGroup::AddBufCreatorByType(BufCreator bc) {
    // The creator is passed on without a move because the loop needs it again for each emitter.
    AttackerAndAttackable::AddBufCreatorByType(bc);
    for (BulletEmitter& emitter : Emitters()) emitter.AddBufCreatorByType(bc);
}

void BulletEmitterGroup::SetBufCreatorByType(BufCreator bc) {
    AttackerAndAttackable::SetBufCreatorByType(bc);
    for (BulletEmitter& emitter : Emitters()) emitter.SetBufCreatorByType(bc);
}

// Has to reach both levels, since AddBufCreatorByType gave the creator to the weapon and to its
// emitters; removing it from one would leave it on the other.
void BulletEmitterGroup::RemoveBufCreatorByType(int v) {
    AttackerAndAttackable::RemoveBufCreatorByType(v);
    for (BulletEmitter& emitter : Emitters()) emitter.RemoveBufCreatorByType(v);
}

void BulletEmitterGroup::RemoveAllBufCreator() {
    AttackerAndAttackable::RemoveAllBufCreator();
    for (BulletEmitter& emitter : Emitters()) emitter.RemoveAllBufCreator();
}

void BulletEmitterGroup::RemoveBufEffectorByType(int v) {
    AttackerAndAttackable::RemoveBufEffectorByType(v);
    for (BulletEmitter& emitter : Emitters()) emitter.RemoveBufEffectorByType(v);
}

void BulletEmitterGroup::RemoveAllBufEffector() {
    AttackerAndAttackable::RemoveAllBufEffector();
    for (BulletEmitter& emitter : Emitters()) emitter.RemoveAllBufEffector();
}

// There is no base call here or in the two setters below, so the weapon has no copy to read back.
// After emitters are rebuilt, by the create method or by Reset(true), the owner has to set these
// values again.
void BulletEmitterGroup::SetBulletCountOneWaveChangeValue(int v) {
    for (BulletEmitter& emitter : Emitters()) emitter.SetBulletCountOneWaveChangeValue(v);
}

void BulletEmitterGroup::SetBulletCountEachWaveChangeValue(int v) {
    for (BulletEmitter& emitter : Emitters()) emitter.SetBulletCountEachWaveChangeValue(v);
}

void BulletEmitterGroup::SetEmitIntervalTimeEachWaveChangePercentValue(float v) {
    // With no emitters the loop does nothing, and the value is lost.
    for (BulletEmitter& emitter : Emitters()) emitter.SetEmitIntervalTimeEachWaveChangePercentValue(v);
}

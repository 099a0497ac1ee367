/*
 * Scales the node once, on creation, so a perk that changes later leaves an existing burst at its
 * size.
 */
#include "battle/player/strikes/MissileExplosionField_Fax.h"

#include "battle/player/stats/Perks.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(MissileExplosionField_Fax, Component, OriginScale);

void MissileExplosionField_Fax::OnCreate() {
    const float reach =
        perks::BoostFactor(StageSkillType::eAddEmitterGroupMissileExplode, ExtraSkillType::eExtra_SkillEffectRange);
    GetNode().SetLocalScale(Vec3(OriginScale * reach));
}
